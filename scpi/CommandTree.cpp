/*
 * Maps the headers of program units to handlers through one static table. Resolve builds a full
 * header from the path the previous unit left, Find looks it up, and the result points at the
 * table's entry or carries a fault. UsesInstrument then tells from the entry and the unit's form
 * whether it needs the instrument. The units of a message have to be resolved in order with the
 * same path, since a header that is found and is not common moves it.
 */
#include "CommandTree.h"

#include "CommandHandlers.h"

namespace scpi {

namespace h = handlers;
using enum Uses;

// An entry gives the pattern, the command's handler, the query's handler, what each of the two
// uses, and the mark of the device step. A single Instrument at the end therefore applies to the
// command; a query that needs the instrument has Settings written before it, as in TRACe[:DATA].
const std::vector<Command>& CommandTable() {
    // Built on the first call and kept until the program ends, so the entry pointers held by
    // ResolvedUnit stay valid.
    static const std::vector<Command> table = {
        {HeaderPattern("*IDN"), nullptr, h::Identify},
        {HeaderPattern("*RST"), h::Reset, nullptr, Instrument},
        {HeaderPattern("*CLS"), h::ClearStatus, nullptr},
        {HeaderPattern("*OPC"), h::OperationComplete, h::OperationCompleteQuery},
        {HeaderPattern("*WAI"), h::Wait, nullptr},
        {HeaderPattern("*ESR"), nullptr, h::EventStatusQuery},
        {HeaderPattern("*ESE"), h::EventEnable, h::EventEnableQuery},
        {HeaderPattern("*STB"), nullptr, h::StatusByteQuery},
        {HeaderPattern("*SRE"), h::ServiceEnable, h::ServiceEnableQuery},
        {HeaderPattern("*TST"), nullptr, h::SelfTestQuery},
        {HeaderPattern("SYSTem:ERRor[:NEXT]"), nullptr, h::NextErrorQuery},
        {HeaderPattern("SYSTem:ERRor:COUNt"), nullptr, h::ErrorCountQuery},
        {HeaderPattern("SYSTem:VERSion"), nullptr, h::VersionQuery},
        {HeaderPattern("[SENSe]:FREQuency:CENTer"), h::SetCenter, h::CenterQuery},
        {HeaderPattern("[SENSe]:FREQuency:SPAN"), h::SetSpan, h::SpanQuery},
        {HeaderPattern("[SENSe]:FREQuency:STARt"), h::SetStart, h::StartQuery},
        {HeaderPattern("[SENSe]:FREQuency:STOP"), h::SetStop, h::StopQuery},
        {HeaderPattern("[SENSe]:SWEep:TYPE"), h::SetSweepType, h::SweepTypeQuery},
        {HeaderPattern("[SENSe]:SWEep:POINts"), nullptr, h::PointsQuery, Settings, Instrument},
        {HeaderPattern("[SENSe]:FFT:LENGth"), h::SetFftLength, h::FftLengthQuery},
        {HeaderPattern("[SENSe]:AVERage:COUNt"), nullptr, h::AveragesQuery},
        {HeaderPattern("[SENSe]:BANDwidth[:RESolution]"), nullptr, h::ResolutionBandwidthQuery},
        {HeaderPattern("INPut:ATTenuation"), h::SetAttenuation, h::AttenuationQuery, Instrument},
        {HeaderPattern("[SENSe]:MIXer[:BAND]"), h::SetMixerBand, h::MixerBandQuery, Instrument},
        {HeaderPattern("[SENSe]:SENSitivity"), h::SetSensitivity, h::SensitivityQuery, Instrument},
        {HeaderPattern("[SENSe]:DECimation"), h::SetDecimation, h::DecimationQuery, Instrument},
        {HeaderPattern("INITiate[:IMMediate]"), h::Initiate, nullptr, Instrument},
        {HeaderPattern("INITiate:CONTinuous"), h::SetContinuous, h::ContinuousQuery},
        {HeaderPattern("ABORt"), h::Abort, nullptr},
        {HeaderPattern("TRACe[:DATA]"), nullptr, h::TraceQuery, Settings, Instrument},
        {HeaderPattern("FORMat[:TRACe][:DATA]"), h::SetFormat, h::FormatQuery},
        {HeaderPattern("FORMat:BORDer"), h::SetByteOrder, h::ByteOrderQuery},
        {HeaderPattern("CALCulate:MARKer#[:STATe]", kMarkers), h::SetMarkerState,
         h::MarkerStateQuery},
        {HeaderPattern("CALCulate:MARKer#:MAXimum[:PEAK]", kMarkers), h::MarkerToPeak, nullptr,
         Instrument},
        {HeaderPattern("CALCulate:MARKer#:MAXimum:NEXT", kMarkers), h::MarkerToNextPeak, nullptr,
         Instrument},
        {HeaderPattern("CALCulate:MARKer#:X", kMarkers), h::SetMarkerX, h::MarkerXQuery},
        {HeaderPattern("CALCulate:MARKer#:Y", kMarkers), nullptr, h::MarkerYQuery, Settings,
         Instrument},
        {HeaderPattern("TGENerator:THRU"), h::TrackingThru, nullptr, Instrument},
        {HeaderPattern("TGENerator:DUT"), h::TrackingDevice, nullptr, Instrument, Settings, true},
        {HeaderPattern("TGENerator:DATA"), nullptr, h::TrackingTraceQuery, Settings, Instrument},
        {HeaderPattern("[SOURce]:POWer:ATTenuation"), h::SetTrackingAttenuation,
         h::TrackingAttenuationQuery, Instrument},
        {HeaderPattern("[SOURce]:POWer[:LEVel][:IMMediate][:AMPLitude]"), h::SetTrackingLevel,
         h::TrackingLevelQuery, Instrument},
        {HeaderPattern("IQ:CENTer"), h::SetIQCenter, h::IQCenterQuery},
        {HeaderPattern("IQ:SRATe"), nullptr, h::IQSampleRateQuery},
        {HeaderPattern("IQ:DATA"), nullptr, h::IQDataQuery, Settings, Instrument},
        {HeaderPattern("IQ:FM"), nullptr, h::IQFmQuery, Settings, Instrument},
        {HeaderPattern("IQ:AM"), nullptr, h::IQAmQuery, Settings, Instrument},
    };
    return table;
}

bool ResolvedUnit::UsesInstrument(const ProgramUnit& unit) const {
    if (command == nullptr) return false;
    return (unit.query ? command->queryUses : command->setUses) == Uses::Instrument;
}

namespace {

std::optional<ResolvedUnit> Find(const ProgramUnit& unit, const std::vector<Mnemonic>& header) {
    for (const Command& command : CommandTable()) {
        // The star is not kept in a pattern's nodes, so without this test RST would match *RST.
        if (command.header.Common() != unit.common) continue;
        const auto match = command.header.Match(header);
        if (!match) continue;
        // An entry without the wanted form is passed over, so INITiate? ends as an undefined
        // header.
        if ((unit.query ? command.query : command.set) == nullptr) continue;
        ResolvedUnit resolved{&command, *match, std::nullopt};
        // Match succeeds even with a bad suffix, so MARKer0 gets this more exact fault instead of
        // an undefined header.
        if (!match->suffixInRange) resolved.fault = Error{kHeaderSuffixOutOfRange, ""};
        return resolved;
    }
    return std::nullopt;
}

}  // namespace

// From an empty path, FREQ:CENT leaves FREQ behind, so a following SPAN is looked up as FREQ:SPAN.
// A common command neither uses nor changes the path, and a header that is not found leaves it as
// it was.
ResolvedUnit Resolve(const ProgramUnit& unit, std::vector<Mnemonic>& path) {
    if (unit.common) {
        if (auto found = Find(unit, unit.header)) return *found;
        return ResolvedUnit{nullptr, {}, Error{kUndefinedHeader, ""}};
    }
    // After a ';' a header goes on from the node above the previous one's last; one that does not
    // fit there is tried from the root, as many instruments do.
    std::optional<ResolvedUnit> found;
    std::vector<Mnemonic> full;
    if (!unit.absolute && !path.empty()) {
        full = path;
        full.insert(full.end(), unit.header.begin(), unit.header.end());
        found = Find(unit, full);
    }
    // Also the first try for an absolute header or an empty path. After FREQ:CENT, INP:ATT fails
    // as FREQ:INP:ATT and is found here.
    if (!found) {
        full = unit.header;
        found = Find(unit, full);
    }
    if (!found) return ResolvedUnit{nullptr, {}, Error{kUndefinedHeader, ""}};
    // Each pattern in the table has a node that is not optional, so a header that matched has a
    // mnemonic to remove. Suffixes stay in the path: after CALC:MARK2:X, a Y? asks about marker 2.
    full.pop_back();
    path = std::move(full);
    return *found;
}

}  // namespace scpi
