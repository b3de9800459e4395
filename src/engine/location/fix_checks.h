#pragma once

#include <optional>

#include "engine/location/location_data.h"

namespace velora::engine {

class FixAnalyzer;
class LocationParameters;

/// The fix with every value that is not a finite number marked unknown; none when it lacks a time or a place on earth.
std::optional<LocationRaw> sanitizeFix(LocationRaw fix);

/// Accurate enough to acquire the signal with.
bool isGoodFix(const LocationRaw& fix, const LocationParameters& parameters);
/// Accurate enough to keep the signal.
bool isUsableFix(const LocationRaw& fix, const LocationParameters& parameters);

/// The latest fixes show a steady movement that something could really make.
bool isPlausibleToAcquire(const FixAnalyzer& analyzer, const LocationParameters& parameters);
/// The milder test for keeping the signal, which also bears a short, straight stretch of poor accuracy.
bool isPlausibleToKeep(const FixAnalyzer& analyzer, const LocationParameters& parameters);

}  // namespace velora::engine
