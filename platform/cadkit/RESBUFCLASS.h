#pragma once
// Builder of a result-buffer chain. It owns the chain until Detach hands it
// to the caller, and keeps a cursor for walking it: Find and FindAgain put
// the cursor on an item of a group code, Step and testedStep move it on, and
// Insert puts new items right behind it.
//
// A value is stored the way its group code (or result type) carries it:
// a number into a 16-bit, 32-bit, 64-bit, bool or real buffer, a text into a
// text buffer, a point into a point buffer. A value that does not fit the
// code's kind (a text for group 10, a number for group 1) is refused: the
// call answers null and the chain stays as it was.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class RESBUFCLASS {
public:
    RESBUFCLASS() = default;
    // Takes over an existing chain (null for none).
    explicit RESBUFCLASS(resbuf* chain);
    ~RESBUFCLASS();
    RESBUFCLASS(const RESBUFCLASS&) = delete;
    RESBUFCLASS& operator=(const RESBUFCLASS&) = delete;

    // Appends an item; the new item, or null when the value does not fit.
    resbuf* Add(int code, int value);
    resbuf* Add(int code, double value);
    resbuf* Add(int code, const CString& text);
    resbuf* Add(int code, const char16_t* text) { return Add(code, CString(text)); }
    resbuf* Add(int code, const char* text) { return Add(code, CString(text)); }
    resbuf* Add(int code, const AcGePoint3d& point);
    // An object reference (entity names, groups -1, -2 and 330 to 369).
    resbuf* Add(int code, AcDbObjectId id);
    // A copy of a buffer (its value duplicated); null for null.
    resbuf* Add(const resbuf* item);
    // Copies of every buffer of a chain, in order.
    void AddChain(const resbuf* chain);

    // Sets the value of the first item of the code; appends one when the
    // chain has none.
    resbuf* Set(int code, int value);
    resbuf* Set(int code, double value);
    resbuf* Set(int code, const CString& text);
    resbuf* Set(int code, const AcGePoint3d& point);

    // Inserts behind the cursor (at the front when there is none) and moves
    // the cursor onto the new item.
    resbuf* Insert(int code, int value);
    resbuf* Insert(int code, double value);
    resbuf* Insert(int code, const CString& text);

    // The first item of the code, cursor on it; null (cursor unchanged)
    // when there is none.
    resbuf* Find(int code);
    // The next item of the code after the cursor.
    resbuf* FindAgain(int code);
    // Moves the cursor to the next item (the first when there is no cursor)
    // and returns it; null at the end, where the cursor stays.
    resbuf* Step();
    // Steps only when the next item has the code; null (cursor unchanged)
    // otherwise.
    resbuf* testedStep(int code);
    resbuf* Current() const { return m_cursor; }
    void Rewind() { m_cursor = nullptr; }

    resbuf* GetChain() const { return m_head; }
    operator resbuf*() const { return m_head; }
    int GetCount() const;
    bool IsEmpty() const { return m_head == nullptr; }
    // The caller owns the chain afterwards; the builder is empty.
    resbuf* Detach();
    // Frees the chain.
    void Empty();

private:
    resbuf* append(resbuf* rb);
    resbuf* insert(resbuf* rb);
    resbuf* firstOf(int code) const;

    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
    resbuf* m_cursor = nullptr;
};

// A buffer of the code holding the value, or null when the value does not
// fit the code's kind. The caller owns it.
resbuf* cadkitNewRb(int code, int value);
resbuf* cadkitNewRb(int code, double value);
resbuf* cadkitNewRb(int code, const CString& text);
resbuf* cadkitNewRb(int code, const AcGePoint3d& point);
