// The 3D net objects as the net library sees them: type names per class,
// symbol keys of fittings by their angles, of transitions by their
// neighbours, of components by their variables, values or description,
// the surface-heating completion, and where a connected object sits.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/cadkit/HandleUtils.h"
#include "platform/model3d/NetObjectClasses.h"

#include <cmath>
#include <vector>

namespace {

using Classification = AdapterTest;

CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

// A unit vector in the xy plane, turned counter-clockwise from +x.
AcGeVector3d AtDegrees(double degrees)
{
    const double r = degrees * M_PI / 180.0;
    return AcGeVector3d(std::cos(r), std::sin(r), 0);
}

// Port 0 faces -x (reversed: +x); the other port's normal makes the angle.
template <typename T>
AcDbObjectId Fitting(Classification& t, double degrees, int otherPort)
{
    auto* o = new T;
    // A bend has otherPort 1, so its second port carries the angle. A tee has otherPort 2: ports 0
    // and 1 form the straight run along x and port 2 is the branch.
    for (int i = 0; i <= otherPort; ++i) {
        TvkAnschluss port;
        port.setNormal(i == 0 ? AcGeVector3d(-1, 0, 0) : i == otherPort ? AtDegrees(degrees) : AcGeVector3d(1, 0, 0));
        o->addAnschluss(port);
    }
    return t.appendEntity(o);
}

TEST_F(Classification, FittingsByTheirAngles)
{
    // The nearest key wins. 52.5 lies midway between 45 and 60 and gives the bend the lower one.
    // 60 has its own bend key, but for a tee it is nearer to 67 than to 45. At 135 the bend gets
    // the 90 key, while the tee gets 45, which is 180 - 135.
    const struct {
        double degrees;
        const char* bend;
        const char* tee;
    } rows[] = {{50, "FIT_R45", "FIT_T45"},   {52.5, "FIT_R45", "FIT_T45"}, {0, "FIT_R15", "FIT_T15"},
                {60, "FIT_R60", "FIT_T67"},   {135, "FIT_R90", "FIT_T45"},  {90, "FIT_R90", "FIT_T90"}};
    for (const auto& row : rows) {
        CString name;
        EXPECT_TRUE(cad->GetInsertName(1, Handle(Fitting<tvkDbBogen>(*this, row.degrees, 1)), name));
        EXPECT_EQ(name, CString(row.bend)) << row.degrees;
        EXPECT_TRUE(cad->GetInsertName(2, Handle(Fitting<tvkDbTStueck>(*this, row.degrees, 2)), name));
        EXPECT_EQ(name, CString(row.tee)) << row.degrees;
    }
}

TEST_F(Classification, TransitionsFlangesAndEndPiecesByNet)
{
    const AcDbObjectId pipeA = appendEntity(new tvkDbRohr);
    const AcDbObjectId pipeB = appendEntity(new tvkDbRohr);
    const AcDbObjectId bend = appendEntity(new tvkDbBogen);
    // Makes a transition with two ports, each with its own DN and a connected neighbour, since the
    // key depends on both.
    const auto transition = [&](int dn0, int dn1, AcDbObjectId left, AcDbObjectId right) {
        auto* o = new tvkDbUebergang;
        TvkAnschluss a, b;
        a.setDn(dn0);
        a.setConnection(left, 0);
        b.setDn(dn1);
        b.setConnection(right, 0);
        o->addAnschluss(a);
        o->addAnschluss(b);
        return Handle(appendEntity(o));
    };
    // The three differ in one point each: two sizes between pipes, one size between pipes, and two
    // sizes with a bend on one side.
    const CString reducing = transition(25, 20, pipeA, pipeB);
    const CString equal = transition(25, 25, pipeA, pipeB);
    const CString atBend = transition(25, 20, pipeA, bend);
    const CString flange = Handle(appendEntity(new tvkDbFlansch));
    const CString end = Handle(appendEntity(new tvkDbEndbauteil));
    // For net 1 only the transition with two sizes between two pipes gets H_620; equal sizes or a
    // bend as neighbour give S_415. Net 5 has G_NWW for both sizes. An empty key means that the
    // net has no name for the object and the call returns false.
    const struct {
        CString handle;
        int net;
        const char* key;
    } rows[] = {
        {reducing, 1, "H_620"}, {reducing, 7, "H_620"}, {reducing, 2, "S_426"}, {reducing, 5, "G_NWW"},
        {reducing, 0, ""},      {equal, 1, "S_415"},    {equal, 2, "S_415"},    {equal, 5, "G_NWW"},
        {atBend, 1, "S_415"},   {atBend, 0, ""},        {flange, 1, "H_113"},   {flange, 3, "S_432"},
        {flange, 5, "G_NWW"},   {flange, 4, ""},        {end, 7, "H_Ending"},   {end, 2, "S_4222"},
        {end, 5, "G_LA"},       {end, 8, ""},
    };
    for (const auto& row : rows) {
        // Preset to a text, so that an empty expected key proves the name was cleared and not just
        // left alone.
        CString name("alt");
        EXPECT_EQ(cad->GetInsertName(row.net, row.handle, name), *row.key != 0) << row.key << " " << row.net;
        EXPECT_EQ(name, CString(row.key)) << row.net;
    }
    // A handle that leads to no object is different: the call fails before it touches the name.
    CString untouched("alt");
    EXPECT_FALSE(cad->GetInsertName(1, CString("FFFFF"), untouched));
    EXPECT_EQ(untouched, CString("alt"));
    EXPECT_EQ(cad->GetInsertNameOf(reducing), CString()) << "net type 0 while no current net is set";
    CString unknown;
    // A plain pipe is none of the kinds that have a key. The call still succeeds, with a fixed
    // text as the name.
    EXPECT_TRUE(cad->GetInsertName(1, Handle(appendEntity(new tvkDbRohr)), unknown));
    EXPECT_EQ(unknown, CString("UNKNOWN ELEMENT"));
}

TEST_F(Classification, ComponentsByVariablesThenDescription)
{
    auto* valve = new tvkDbNetComponent;
    // The port is needed: without one no name is made from the text, as the portless component
    // further down shows.
    valve->addAnschluss(TvkAnschluss());
    valve->setTexts("Kugelhahn DN 25, Rp 1", "Rp 1");
    const CString named = Handle(appendEntity(valve));
    CString name;
    ASSERT_TRUE(cad->GetInsertName(1, named, name));
    EXPECT_EQ(name, CString("MAP:Kugelhahn"));

    // The variable with the TW suffix counts for net 2 only, so net 1 still takes its name from
    // the description.
    ASSERT_EQ(cad->MakeSetEntityVarString(0, "TEC_INSNAME_TW", "S_TW", kVarSaveObject, named), 2);
    ASSERT_TRUE(cad->GetInsertName(2, named, name));
    EXPECT_EQ(name, CString("S_TW"));
    ASSERT_TRUE(cad->GetInsertName(1, named, name));
    EXPECT_EQ(name, CString("MAP:Kugelhahn")) << "heating falls through";
    // The variable without a suffix goes before all else. S_TW is still stored, yet net 2 now gets
    // H_ALL too.
    ASSERT_EQ(cad->MakeSetEntityVarString(0, "TEC_INSNAME", "H_ALL", kVarSaveObject, named), 2);
    for (int net : {0, 1, 2, 5}) {
        ASSERT_TRUE(cad->GetInsertName(net, named, name));
        EXPECT_EQ(name, CString("H_ALL")) << net;
    }

    // The description is cut down to the bare product name: "Kugelhahn DN 25, Rp 1" loses its size
    // and connection. An empty description is replaced by the dimension. Line breaks and double
    // spaces become one space and a colon at the end is dropped. "PN 10 bleibt" has no DN and
    // stays whole.
    const struct {
        const char* description;
        const char* dimension;
        const char* cleaned;
    } rows[] = {
        {"Kugelhahn DN 25, Rp 1", "Rp 1", "Kugelhahn"},
        {"Kugelhahn DN 25, Rp 1", "anders", "Kugelhahn"}, // from the cache
        {"Ventil DN 20 PN 16, 1/2 Zoll", "1/2", "Ventil /2 Zoll"},
        {"DN 20", "", ""},
        {"", "nur Maß", "nur Maß"},
        {"Zeile\r\neins  zwei:", "", "Zeile eins zwei"},
        {"PN 10 bleibt", "", "PN 10 bleibt"},
    };
    for (const auto& row : rows) {
        auto* c = new tvkDbNetComponent;
        c->addAnschluss(TvkAnschluss());
        c->setTexts(row.description, row.dimension);
        CString key("alt");
        const bool found = cad->GetInsertName(1, Handle(appendEntity(c)), key);
        // "DN 20" leaves nothing after cleaning, so the call returns false and the preset name is
        // cleared.
        EXPECT_EQ(found, *row.cleaned != 0) << row.description;
        EXPECT_EQ(key, *row.cleaned ? CString("MAP:") + row.cleaned : CString()) << row.description;
    }
    auto* portless = new tvkDbNetComponent;
    portless->setTexts("Kugelhahn", "");
    EXPECT_FALSE(cad->GetInsertName(1, Handle(appendEntity(portless)), name)) << "no port: no name from the text";
    // A pipe area gets a fixed key. Its text "DN 20" would give a component no name at all, so the
    // key cannot come from the description.
    auto* area = new tvkDbPipeArea;
    area->setTexts("DN 20", "");
    area->addAnschluss(TvkAnschluss());
    ASSERT_TRUE(cad->GetInsertName(1, Handle(appendEntity(area)), name));
    EXPECT_EQ(name, CString("FLHKC"));
}

TEST_F(Classification, SurfaceHeatingIsCompletedOnce)
{
    auto* manifold = new tvkDbNetComponent;
    for (int i = 0; i < 3; ++i) manifold->addAnschluss(TvkAnschluss());
    int circuits = 6, used = 2;
    // The component has no texts and no name variable, so its key can only come from these
    // numbered values. They are passed by address, with the type that belongs to each number.
    manifold->setValue(401, &circuits);
    manifold->setValue(400, &used);
    CString number("V1"), label("Verteiler");
    manifold->setValue(1, &number);
    manifold->setValue(2, &label);
    const AcDbObjectId id = appendEntity(manifold);
    CString name;
    // Asking for the name also writes: it stores the key in TEC_INSNAME, adds the TVK_HZ_BT record
    // and fills in the first two ports. The checks below go through these one by one.
    ASSERT_TRUE(cad->GetInsertName(1, Handle(id), name));
    EXPECT_EQ(name, CString("FLHKV"));
    CString stored;
    EXPECT_EQ(cad->GetEntityVarString(0, "TEC_INSNAME", stored, kVarSaveObject, Handle(id)), 1);
    EXPECT_EQ(stored, CString("FLHKV"));
    ResultBufferList record;
    ASSERT_TRUE(cad->GetXData(Handle(id), record, u"TVK_HZ_BT"));
    ASSERT_EQ(record.Count(), 25);
    // Opened for reading to look at the ports. It must be closed again before the test ends, or
    // the open-object check in TearDown fails.
    tvkDbConnectedObject* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->getAnschluss(0)->getVerwendung(), CString("Eingang"));
    EXPECT_EQ(open->getAnschluss(0)->getBerechnungsTyp(), CString("VL"));
    EXPECT_EQ(open->getAnschluss(1)->getBerechnungsTyp(), CString("RL"));
    EXPECT_EQ(open->getAnschluss(1)->getDn(), 15);
    EXPECT_EQ(open->getAnschluss(2)->getVerwendung(), CString()) << "a manifold names two ports";
    open->close();

    // Asked again: the key comes from the variable and nothing is written.
    resbuf* own = acutBuildList(1001, u"TVK_HZ_BT", 1000, u"eigen", 0);
    // Replaces the 25 entries with a marker record of two, so that a second completion would be
    // noticed.
    const bool written = cad->SetXData(Handle(id), ResultBufferList(own)); // the list holds copies
    // Released before the assertion, which would leave the test at once on failure and skip the
    // release.
    acutRelRb(own);
    ASSERT_TRUE(written);
    ASSERT_TRUE(cad->GetInsertName(1, Handle(id), name));
    EXPECT_EQ(name, CString("FLHKV"));
    ResultBufferList kept;
    ASSERT_TRUE(cad->GetXData(Handle(id), kept, u"TVK_HZ_BT"));
    // Still 2 entries; a renewed completion would have brought back the 25.
    EXPECT_EQ(kept.Count(), 2) << "the record is written once";
}

TEST_F(Classification, TypeNamesAndPlacementOfConnectedObjects)
{
    auto* duct = new tvkDbDuct;
    // This type text makes the duct a POLYLINE. A duct marked as a fitting is an INSERT, and one
    // with neither is a LINE.
    duct->setTypeText(2, "Flexrohr");
    auto* fitting = new tvkDbDuct;
    fitting->setFitting(true);
    auto* component = new tvkDbNetComponent;
    component->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(5, 6, 7)));
    // Flanges and transitions have no type name here, although GetInsertName does have keys for
    // them. The same holds for the plain connected object, which gives an empty name as well.
    const struct {
        AcDbObjectId id;
        const char* type;
    } rows[] = {
        {appendEntity(new tvkDbRohr), "LINE"},          {appendEntity(new tvkDbFlexRohr), "POLYLINE"},
        {appendEntity(new tvkDbBogen), "INSERT"},       {appendEntity(new tvkDbTStueck), "INSERT"},
        {appendEntity(new tvkDbEndbauteil), "INSERT"},  {appendEntity(component), "INSERT"},
        {appendEntity(new tvkDbPipeArea), "INSERT"},    {appendEntity(new tvkDbVariant), "INSERT"},
        {appendEntity(new tvkDbFlansch), ""},           {appendEntity(new tvkDbUebergang), ""},
        {appendEntity(duct), "POLYLINE"},               {appendEntity(fitting), "INSERT"},
        {appendEntity(new tvkDbDuct), "LINE"},          {appendEntity(new tvkDbConnectedObject), ""},
    };
    for (const auto& row : rows) EXPECT_EQ(cad->GetEntityTypeName(Handle(row.id)), CString(row.type)) << row.type;
    tvkBasePoint3d at;
    // Preset to a value the call cannot leave by chance, so the 0 below shows that the angle was
    // really written.
    double angle = -1;
    // Index 5 is the component moved to (5, 6, 7). Rows added before it would shift the index. Its
    // matrix only translates, so the angle is 0.
    ASSERT_TRUE(cad->GetInsertionPointAndRotation(Handle(rows[5].id), at, angle));
    EXPECT_EQ(at, tvkBasePoint3d(5, 6, 7));
    EXPECT_EQ(angle, 0.0);
}

} // namespace
