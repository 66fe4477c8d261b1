#pragma once
// The attribute definitions of the blocks one caller inserts many times
// (the fittings engine in a pass), each read once into a prepared
// attribute and reused while the drawing says it is unchanged.
//
// A block's entry holds, for each of its attribute definition stubs in
// order, the attribute that definition makes before it is placed (null for
// a constant definition, or one an open for read refused). The entry is
// reused while the block record and every definition have the object and
// the write count (AcDbStub::writes) they had when it was made, and an
// open for read would answer as it answered then: a definition changed or
// erased, or one appended to the block, closes an object after a write
// and so counts. Otherwise the entry is made anew, through the same opens
// the plain insert makes.
//
// It holds the attributes' frames too (ArxTextFrames), kept by their
// exact inputs, for all the references of the caller.

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ArxTextFrames.h"

#include <memory>
#include <vector>

struct AcDbStub;

class AttributeSources {
public:
    struct Definition {
        AcDbStub* stub = nullptr;
        AcDbObject* object = nullptr;
        Adesk::UInt32 writes = 0;
        // What an open for read answered; not eOk: passed over.
        Acad::ErrorStatus status = Acad::eOk;
        // Null: passed over, a constant definition, or an object that is none.
        std::unique_ptr<AcDbAttribute> prepared;
    };

    AttributeSources();
    ~AttributeSources();
    AttributeSources(const AttributeSources&) = delete;
    AttributeSources& operator=(const AttributeSources&) = delete;

    // The block's definitions as prepared attributes, in the block's order;
    // null when the block cannot be opened for read.
    const std::vector<Definition>* definitionsOf(AcDbObjectId block);
    ArxTextFrames& frames() { return m_frames; }

private:
    struct Block {
        AcDbStub* stub = nullptr;
        AcDbObject* object = nullptr;
        Adesk::UInt32 writes = 0;
        std::vector<Definition> definitions;
    };
    static bool unchanged(const Block& block);
    static bool read(AcDbStub* stub, Block& block);

    std::vector<Block> m_blocks;
    ArxTextFrames m_frames;
};
