#include "KeptFiles.h"

#include "platform/device/DeviceId.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/sdk/AnalyticsSink.h"
#include "progress/RuntimeStorageData.h"

namespace drill::app {

bool IsKeptFileName(std::string_view name) {
    const std::string_view base = name.substr(0, name.find(".broken-"));
    return RuntimeStorageData::IsRecordFileName(base) || base == PlayerPrefs::kFileName ||
           base == DeviceId::kFileName || base == AnalyticsSink::kFileName;
}

}  // namespace drill::app
