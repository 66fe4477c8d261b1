#pragma once
// The calculation controller of one pipe-network plug-in: it makes the
// module's own drawing current, brings the project's data into the scheme,
// has the scheme module draw it, prepares the net object, lets it calculate
// and turns its messages into output-page lines. One per plug-in; the
// module state hands it to the callbacks and the calculation road.

#include "netmodules/NetModuleState.h"

class CElexGeschoss;
namespace SG {
struct tSchemeDrawParams;
}

namespace NetModules {

class CRnCalcController : public CalcControllerLink {
public:
    CRnCalcController();

    // The scheme or its project data changed since the last drawing, or the
    // last drawing failed or was erased.
    bool NeedsDrawing() override;
    // Outdated, or the net object's results are missing; false without a
    // net object.
    bool NeedsCalculation() override;
    void SetOutdated(int flag) override;
    int Outdated() const { return m_outdated; }
    int Drawn() const { return m_drawn; }

    // The module's own drawing becomes the current one.
    void ActivateDrawing();
    // Erases a drawn scheme, discards the net object's results and clears
    // both flags.
    void Reset();
    // The project's data into the scheme before drawing; 0 for an empty
    // scheme, which cannot be drawn.
    int PrepareDrawing();
    // The old drawing goes before the scheme module draws (and checks) anew;
    // 1 when the scheme was drawn.
    int Draw(const SG::tSchemeDrawParams& params);
    bool Draw(bool quiet) override;
    bool DrawWithParams(const SG::tSchemeDrawParams& params) override { return Draw(params) != 0; }
    // The net's own data into the net object; 0 stops the run (a refused
    // symbol record, the old-valve question answered with 0).
    int PrepareCalculation();
    // Answers whether the net object has its results afterwards.
    bool Calculate() override;
    // False without a net object (nothing labelled).
    bool DrawLabels() override;
    void ReportMessages() override;
    // The number of the net object's messages (0 without a net object).
    int ReportAllMessages();
    // Heating: the radiator and manifold records of the storey's consumers.
    void PushConsumerData(CElexGeschoss& storey);
    // Heating: the consumers' own valve and return-fitting names.
    void PushConsumerValves(CElexGeschoss& storey);

private:
    int PrepareHeating();
    int PrepareDrinkingWater();
    int PrepareGas();

    int m_outdated = 0;
    int m_drawn = 0;
};

} // namespace NetModules
