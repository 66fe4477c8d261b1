#pragma once
// The services of the program that hosts the database engine. The working
// database is the drawing every command works on; the host sets it.

class AcDbDatabase;

class AcDbHostApplicationServices {
public:
    virtual ~AcDbHostApplicationServices() = default;
    AcDbDatabase* workingDatabase() const { return m_working; }
    // Null clears it; a database that is destroyed clears it itself.
    void setWorkingDatabase(AcDbDatabase* pDatabase) { m_working = pDatabase; }

private:
    AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
// The working database (null when the host has none).
AcDbDatabase* acdbCurDwg();
