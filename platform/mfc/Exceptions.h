#pragma once
// The exception types the program's code catches. MFC throws pointers to
// heap objects; here they are ordinary C++ exceptions thrown by value.

#include "platform/mfc/CString.h"

#include <stdexcept>

class CException : public std::runtime_error {
public:
    explicit CException(const CString& message = CString()) : std::runtime_error(message.ToUtf8()), m_message(message) {}
    const CString& GetErrorMessage() const { return m_message; }

private:
    CString m_message;
};

// An index or argument outside what a function accepts.
class CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(const CString& message = CString("Ungültiges Argument.")) : CException(message) {}
};

class CMemoryException : public CException {
public:
    CMemoryException() : CException(CString("Nicht genügend Speicher.")) {}
};
