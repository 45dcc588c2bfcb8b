#pragma once
// The run's best depth as the result popup reads it. The level builder (drilling/GameManager) keeps the depths
// and implements this; the popup, below the drilling folder, reaches it only through this.
#include <cstdint>

namespace drill {

/// Found with Services::Require<IDepthRecord>().
class IDepthRecord {
public:
    virtual ~IDepthRecord() = default;

    /// Sets `depth` to the deepest point of this level's runs; true (and the record taken) when it beats the
    /// best depth so far.
    virtual bool isHighScore(std::int32_t& depth) = 0;

protected:
    IDepthRecord() = default;
    IDepthRecord(const IDepthRecord&) = default;
    IDepthRecord& operator=(const IDepthRecord&) = default;
};

}  // namespace drill
