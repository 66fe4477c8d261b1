// Feeds arbitrary bytes to the project-file reader of an open project.
// A refused file must leave the open project exactly as it was; an accepted
// one must write back a file that reads and writes again to the same bytes.
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "project reader broken: %s\n", what);
    // Aborting makes the fuzzer treat the input as a crash and keep it.
    std::abort();
}

// An extension that keeps whatever node it is given.
class KeepingElex : public CProElex {
public:
    explicit KeepingElex(const CString& key) : CProElex(key, 800) {}
    bool QueryTrueDefault() override { return true; }
    bool setProNode(CProNodeBase* node) override
    {
        // Takes ownership of the node; one kept from an earlier call is deleted here.
        m_node.reset(node);
        return true;
    }
    // Copies name, leaves and children into a new node on each call, so m_node stays in place and
    // a later call gives the same content. With no node kept yet, the result is an empty node
    // named after the extension.
    CProNodeBase* CreateProNode() override
    {
        auto* copy = new CProNodeBase(GetName());
        if (m_node) {
            copy->SetName(m_node->GetName());
            for (int i = 0; i < m_node->GetLeafCount(); ++i)
                copy->AddLeaf(m_node->GetLeaf(i)->GetName(), m_node->GetLeaf(i)->GetValue());
            for (int i = 0; i < m_node->GetChildCount(); ++i) copy->AddChildCopy(*m_node->GetChild(i));
        }
        return copy;
    }
    std::unique_ptr<CProNodeBase> m_node;
};

struct Setup {
    CProjekt prj;
    CKivExtensionModule module{800};
    QByteArray baseline;

    Setup()
    {
        prj.addModule(&module);
        prj.DefProElementElex(PRO_GEBAEUDE, [] { return new KeepingElex("netheating"); });
        prj.DefProElementElex(PRO_GESCHOSS, [] { return new KeepingElex("netheating"); });
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        building->SetName("Haus");
        prj.getGebaeudeRootItem()->AddChild(building);
        CProElement* storey = building->AddChild(prj.CreateProElement(PRO_GESCHOSS));
        storey->SetIntProp(1, 2);
        // Taken last, so the baseline holds the building and its storey.
        if (!prj.WriteToData(baseline)) fail("baseline not written");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and shared by all later ones, so each run has to leave the project
    // matching the baseline.
    static Setup setup;
    CProjekt& prj = setup.prj;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray after;
    if (!prj.ReadFromData(input, 0)) {
        if (prj.GetLastFileError().IsEmpty()) fail("refusal without a message");
        // The project is compared through its written bytes, so a change that the writer does not
        // put out goes unnoticed.
        if (!prj.WriteToData(after) || after != setup.baseline) fail("refused file changed the open project");
        return 0;
    }
    QByteArray first, second;
    if (!prj.WriteToData(first)) fail("read project not written");
    // The input itself is not compared, since an accepted file may be laid out differently from
    // what the writer produces; only first and second must match.
    if (!prj.ReadFromData(first, 0)) fail("written project refused");
    if (!prj.WriteToData(second) || second != first) fail("second writing differs");
    // Puts the baseline back for the next input; otherwise a later refusal would be compared with
    // this input's project and fail.
    if (!prj.ReadFromData(setup.baseline, 0)) fail("baseline refused");
    return 0;
}
