#pragma once
// The numeric codes of the command-level services: the result codes that
// functions such as the selection and table services return, and the type
// codes that tag the values in a result-buffer chain.

// Results.
constexpr int RTNORM = 5100;   // success
constexpr int RTNONE = 5000;   // no result (also: an empty result-buffer value)
constexpr int RTERROR = -5001; // failure
constexpr int RTCAN = -5002;   // cancelled by the user
constexpr int RTREJ = -5003;   // request refused as invalid
constexpr int RTFAIL = -5004;  // the link to the host failed
constexpr int RTKWORD = -5005; // a keyword was entered instead of a value

// Result-buffer value types.
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002; // 2D point
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;
constexpr int RTORINT = 5008;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTVOID = 5014;
constexpr int RTLB = 5016;  // list begin
constexpr int RTLE = 5017;  // list end
constexpr int RTNIL = 5019;
constexpr int RTDXF0 = 5020; // DXF group 0 in filter lists
constexpr int RTT = 5021;
constexpr int RTRESBUF = 5023;
constexpr int RTMODELESS = 5027;
constexpr int RTLONG_PTR = 5030;
constexpr int RTINT64 = 5031;
