#pragma once
// The client side of the link to the outside address manager: finds or
// starts the manager, opens the configured address book, lets the user pick
// an address in the manager's window and reads it field by field. The two
// programs talk through one named shared block and two named events; the
// wire format (command at offset 0, UTF-16LE texts from offset 4) is shared
// with the manager. Names of the block, the events and the manager's file
// are installation values of the common key.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <cstdint>

class ShellUi;

struct AddressBookSettings {
    CString BlockName;   // "AddressBookBlock"
    CString WaitEvent;   // "AddressBookWaitEvent": we set it when a command is ready
    CString DoneEvent;   // "AddressBookDoneEvent": the manager sets it when done
    CString ManagerFile; // "AddressBookManager": a plain file name beside the module

    static AddressBookSettings FromRegistry();
    bool IsComplete() const;
};

class CAddressBookLink {
public:
    static constexpr size_t BlockSize = 1048576;
    static constexpr int FirstAnswerMs = 300;
    static constexpr int AnswerMs = 2200;
    static constexpr int ShutdownMs = 5000;

    // A link with the configured book opened, or null: no book configured,
    // no settings, module or folder missing, or the book not opened.
    static CAddressBookLink* Connect(const CString& path, LPCWSTR moduleName);

    // Connects: announces the program, starting the manager when it does not answer.
    CAddressBookLink();
    // Shuts a manager down that this process started.
    ~CAddressBookLink();
    CAddressBookLink(const CAddressBookLink&) = delete;
    CAddressBookLink& operator=(const CAddressBookLink&) = delete;

    bool IsConnected() const;
    // 1 when the book was opened; 0 without connection or for a path that does not fit.
    int OpenBook(const CString& path);
    // 1 when the user chose an address; 2 without connection or answer.
    int ChooseAddress(const CString& text);
    CString GetName1() { return readField(9); }
    CString GetName2() { return readField(10); }
    CString GetFax() { return readField(12); }
    CString GetCountryCode() { return readField(13); }
    CString GetCity() { return readField(14); }
    CString GetPostCode() { return readField(15); }
    CString GetContactPerson() { return readField(16); }
    CString GetStreet() { return readField(17); }
    CString GetPhone() { return readField(18); }
    CString GetEmail() { return readField(19); }

    // Process-wide set-up by the program: the boxes, the main window's id for
    // the manager (0 without one), the installation values (read from the
    // registry at the first link unless given).
    static void SetUi(ShellUi* ui);
    static void SetMainWindowId(std::uint32_t id);
    static void SetSettings(const AddressBookSettings& settings);
    // How long the waits for a user's choice last at most (10 minutes).
    static void SetLongWaitLimit(int ms);
    // Forgets the block, the events and a started manager (tests, exit).
    static void ResetProcessState();

private:
    bool command(std::uint32_t code, int waitMs);
    bool waitLong();
    CString readField(std::uint32_t code);
    bool writeText(const CString& text);
};

// A link when an address book is configured (CRegUtil::getAdrBuch); else null.
CAddressBookLink* OpenAddressBookLink(LPCWSTR moduleName);
