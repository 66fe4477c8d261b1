#pragma once
// Walks a list of objects an entity owns (the attributes of a block
// reference), skipping erased ones.

#include "platform/arx/AcDbObjectId.h"

#include <vector>

class AcDbEntity;

class AcDbObjectIterator {
public:
    explicit AcDbObjectIterator(std::vector<AcDbStub*> items);
    bool done() const;
    void step(bool backwards = false, bool skipErasedObjects = true);
    void start(bool atEnd = false);
    AcDbObjectId objectId() const;
    // The entity without opening it (as the platform's iterator hands it out).
    AcDbEntity* entity() const;
    bool seek(AcDbObjectId id);

private:
    void skipErased(bool backwards);
    std::vector<AcDbStub*> m_items;
    int m_index = 0;
};
