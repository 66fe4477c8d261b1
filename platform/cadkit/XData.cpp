/*
 * Converts extended entity data between resbuf chains and a node tree, and attaches it to database
 * objects. In the tree each 1001 group becomes a child named after the application, and the groups
 * after it become leaves with the code as name and the value as text. Reading goes from SaveToNode
 * through ChainToNode; writing text goes through NodeToChain to the SetXData overload for chains,
 * which registers missing application names before it sets the data. valueText and bufferOf must
 * agree on the text forms, since one reads what the other writes.
 */
#include "platform/cadkit/XData.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbObject.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/arx/ArxText.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/RESBUFCLASS.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace {

// Seventeen significant digits are enough for a double to come back from its text unchanged.
CString realText(double v) { return CString(QString::number(v, 'g', 17)); }

CString valueText(const resbuf& rb)
{
    switch (acdbValueKindOf(rb.restype)) {
    case AcDbValueKind::kText: return CString(rb.resval.rstring);
    case AcDbValueKind::kReal: return realText(rb.resval.rreal);
    case AcDbValueKind::kPoint:
        // The point (1, 2.5, 0) becomes "1:2.5:0", the form that bufferOf splits at the colons.
        return realText(rb.resval.rpoint[0]) + ":" + realText(rb.resval.rpoint[1]) + ":" +
               realText(rb.resval.rpoint[2]);
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool: return CString::Formatted("%i", static_cast<int>(rb.resval.rint));
    case AcDbValueKind::kInt32: return CString::Formatted("%i", static_cast<int>(rb.resval.rlong));
    case AcDbValueKind::kInt64: return CString(QString::number(rb.resval.mnInt64));
    case AcDbValueKind::kBinary:
        // The length is used only when there is a buffer. The bytes 0A FF come out as "0AFF".
        return CString(QString::fromLatin1(
            QByteArray(rb.resval.rbinary.buf, rb.resval.rbinary.buf ? rb.resval.rbinary.clen : 0).toHex().toUpper()));
    default: return CString();
    }
}

// A buffer of the code from its text; null when the text is no such value.
resbuf* bufferOf(int code, const CString& text)
{
    const QString t = text.ToQString();
    bool ok = true;
    switch (acdbValueKindOf(code)) {
    case AcDbValueKind::kText: return cadkitNewRb(code, text);
    case AcDbValueKind::kReal: {
        const double v = t.toDouble(&ok);
        return ok ? cadkitNewRb(code, v) : nullptr;
    }
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool:
    case AcDbValueKind::kInt32: {
        const int v = t.toInt(&ok);
        return ok ? cadkitNewRb(code, v) : nullptr;
    }
    case AcDbValueKind::kPoint: {
        const QStringList parts = t.split(u':');
        if (parts.size() != 3) return nullptr;
        double c[3];
        // The loop stops at the first bad part; otherwise a good part after it would set ok back
        // to true.
        for (int i = 0; i < 3 && ok; ++i) c[i] = parts[i].toDouble(&ok);
        return ok ? cadkitNewRb(code, AcGePoint3d(c[0], c[1], c[2])) : nullptr;
    }
    case AcDbValueKind::kBinary: {
        const QByteArray bytes = QByteArray::fromHex(t.toLatin1());
        // fromHex skips characters that are not hex digits, so the bytes are turned back to text
        // and compared: "0AZZ" gives "0A" and is refused. Lower-case digits pass because both
        // sides are raised to upper case. A chunk may hold at most 127 bytes.
        if (bytes.toHex().toUpper() != t.toUpper().toLatin1() || bytes.size() > 127) return nullptr;
        resbuf* rb = acutNewRb(code);
        rb->resval.rbinary.clen = static_cast<short>(bytes.size());
        rb->resval.rbinary.buf = nullptr;
        if (!bytes.isEmpty()) {
            rb->resval.rbinary.buf = new char[static_cast<size_t>(bytes.size())];
            std::copy(bytes.begin(), bytes.end(), rb->resval.rbinary.buf);
        }
        return rb;
    }
    default: return nullptr;
    }
}

// Registers the application names of the chain that the drawing lacks.
void registerApplications(AcDbDatabase* db, const resbuf* chain)
{
    AcDbRegAppTable* table = nullptr;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != 1001 || !rb->resval.rstring) continue;
        // The table is opened at the first application name and then kept for the rest of the
        // chain, so a chain without names does not touch it.
        if (!table && db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return;
        // This also catches a name repeated in the chain, as the first occurrence has been added
        // by then.
        if (table->has(rb->resval.rstring)) continue;
        auto* record = new AcDbRegAppTableRecord;
        // A record that was not added still belongs to this function and is deleted; an added one
        // belongs to the table and is closed.
        if (record->setName(rb->resval.rstring) != Acad::eOk || table->add(record) != Acad::eOk)
            delete record;
        else
            record->close();
    }
    if (table) table->close();
}

} // namespace

CNode* XData::ChainToNode(const resbuf* chain)
{
    auto root = std::make_unique<CNode>(CString("XData"));
    CNode* app = nullptr;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == 1001) {
            app = root->AddChild(CString(rb->resval.rstring));
            continue;
        }
        // Groups ahead of the first application name have no node to go to and are dropped.
        if (app) app->AddLeaf(CString::Formatted("%i", static_cast<int>(rb->restype)), valueText(*rb));
    }
    // Without an application the result is null and the root is freed; otherwise the caller owns
    // the tree.
    return root->GetChildCount() ? root.release() : nullptr;
}

resbuf* XData::NodeToChain(const CNode& root)
{
    RESBUFCLASS chain;
    for (CNode* app = root.GetFirstChild(); app; app = root.GetNextChild(app)) {
        if (app->GetName().IsEmpty()) return nullptr;
        chain.Add(1001, app->GetName());
        for (CLeaf* leaf = app->GetFirstLeaf(); leaf; leaf = app->GetNextLeaf(leaf)) {
            bool ok = false;
            const int code = leaf->GetName().ToQString().toInt(&ok);
            // Code 1001 is refused as a leaf because it would start a new application in the
            // middle of this one's data.
            if (!ok || code < 1000 || code > 1071 || code == 1001) return nullptr;
            resbuf* rb = bufferOf(code, leaf->GetValue());
            if (!rb) return nullptr;
            chain.Add(rb);
            acutRelRb(rb);
        }
    }
    return chain.Detach();
}

BOOL XData::SetXData(AcDbObjectId entityId, const resbuf* chain)
{
    // A null chain from NodeToChain ends here as FALSE, so the text overload needs no check of its
    // own.
    if (!chain || chain->restype != 1001 || !entityId.database()) return FALSE;
    // Names have to be registered first, since setXData refuses data of an unknown application.
    // They stay registered even if the object then cannot be opened.
    registerApplications(entityId.database(), chain);
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, entityId, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const bool ok = object->setXData(chain) == Acad::eOk;
    object->close();
    return ok ? TRUE : FALSE;
}

BOOL XData::SetXData(AcDbObjectId entityId, const CString& text)
{
    CNode root;
    if (text.IsEmpty() || !TreeItems::ReadFromString(text, root)) return FALSE;
    resbuf* chain = NodeToChain(root);
    const BOOL ok = SetXData(entityId, chain);
    if (chain) acutRelRb(chain);
    return ok;
}

CNode* XData::SaveToNode(AcDbObjectId entityId)
{
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, entityId, AcDb::kForRead) != Acad::eOk) return nullptr;
    // A null name asks for the data of all applications. The returned chain belongs to the caller,
    // so the object can be closed before the conversion.
    resbuf* chain = object->xData(nullptr);
    object->close();
    CNode* node = ChainToNode(chain);
    if (chain) acutRelRb(chain);
    return node;
}
