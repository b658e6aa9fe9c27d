// The handlers of the command tree, one per command or query; CommandTree.cpp lays them out.
#ifndef SWEEPDEMO_SCPI_COMMANDHANDLERS_H
#define SWEEPDEMO_SCPI_COMMANDHANDLERS_H

#include "CommandTree.h"

namespace scpi::handlers {

using Result = std::optional<Error>;

// Common commands and the system's (StatusCommands.cpp).
Result Identify(UnitContext& c);
// Its table entry marks the command as using the instrument, so it waits its turn behind queued
// jobs.
Result Reset(UnitContext& c);
Result ClearStatus(UnitContext& c);
Result OperationComplete(UnitContext& c);
Result OperationCompleteQuery(UnitContext& c);
Result Wait(UnitContext& c);
Result EventStatusQuery(UnitContext& c);
Result EventEnable(UnitContext& c);
Result EventEnableQuery(UnitContext& c);
Result StatusByteQuery(UnitContext& c);
Result ServiceEnable(UnitContext& c);
Result ServiceEnableQuery(UnitContext& c);
Result SelfTestQuery(UnitContext& c);
Result NextErrorQuery(UnitContext& c);
Result ErrorCountQuery(UnitContext& c);
Result VersionQuery(UnitContext& c);

// The sweep's and the front end's settings (SettingCommands.cpp).
Result SetCenter(UnitContext& c);
Result CenterQuery(UnitContext& c);
Result SetSpan(UnitContext& c);
Result SpanQuery(UnitContext& c);
Result SetStart(UnitContext& c);
Result StartQuery(UnitContext& c);
Result SetStop(UnitContext& c);
Result StopQuery(UnitContext& c);
Result SetSweepType(UnitContext& c);
Result SweepTypeQuery(UnitContext& c);
Result SetFftLength(UnitContext& c);
Result FftLengthQuery(UnitContext& c);
// Query only: the table gives this header no command form, so a unit that tries to set the
// averages resolves to an undefined header.
Result AveragesQuery(UnitContext& c);
Result ResolutionBandwidthQuery(UnitContext& c);
Result SetAttenuation(UnitContext& c);
Result AttenuationQuery(UnitContext& c);
Result SetMixerBand(UnitContext& c);
Result MixerBandQuery(UnitContext& c);
Result SetSensitivity(UnitContext& c);
Result SensitivityQuery(UnitContext& c);
Result SetDecimation(UnitContext& c);
Result DecimationQuery(UnitContext& c);
// After a message run on the network thread, Connection::RunPending wakes the instrument queue if
// continuous is on, so that the waiting instrument thread calls its idle work again.
Result SetContinuous(UnitContext& c);
Result ContinuousQuery(UnitContext& c);
// Marked as using settings alone, so it need not queue behind the sweep it is to end. A sweep
// waiting for the device notices it by a change in the analyzer's count of aborts.
Result Abort(UnitContext& c);
Result SetFormat(UnitContext& c);
Result FormatQuery(UnitContext& c);
Result SetByteOrder(UnitContext& c);
Result ByteOrderQuery(UnitContext& c);
Result SetIQCenter(UnitContext& c);
Result IQCenterQuery(UnitContext& c);
Result IQSampleRateQuery(UnitContext& c);
Result SetTrackingAttenuation(UnitContext& c);
Result TrackingAttenuationQuery(UnitContext& c);
Result SetTrackingLevel(UnitContext& c);
Result TrackingLevelQuery(UnitContext& c);

// Measurements, markers, the tracking generator and I/Q (MeasurementCommands.cpp).
Result Initiate(UnitContext& c);
Result PointsQuery(UnitContext& c);
Result TraceQuery(UnitContext& c);
// For this and the other marker handlers, the number after MARKer arrives in c.suffix.
Result SetMarkerState(UnitContext& c);
Result MarkerStateQuery(UnitContext& c);
Result MarkerToPeak(UnitContext& c);
Result MarkerToNextPeak(UnitContext& c);
Result SetMarkerX(UnitContext& c);
Result MarkerXQuery(UnitContext& c);
Result MarkerYQuery(UnitContext& c);
Result TrackingThru(UnitContext& c);
// Does not run when the unit continues a waiting tracking sweep: Connection::AwaitDevice skips
// that unit and lets the sweep go on.
Result TrackingDevice(UnitContext& c);
Result TrackingTraceQuery(UnitContext& c);
Result IQDataQuery(UnitContext& c);
Result IQFmQuery(UnitContext& c);
Result IQAmQuery(UnitContext& c);

}  // namespace scpi::handlers

#endif
