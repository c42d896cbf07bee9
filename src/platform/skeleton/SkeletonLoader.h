#pragma once
// Reads the JSON skeleton format (docs/skeleton.md) into a SkeletonData.
//
// Skeleton files come from the built-in resources or from downloaded content,
// so everything is checked: a file whose structure cannot be trusted (not
// JSON, no bones, a bone or slot without a unique name, a parent or bone that
// does not exist or comes later) is rejected; a bad value inside an otherwise
// sound file (a number that is not a finite number, a negative time or size,
// an unknown curve, colour or attachment, an unsafe picture path, a timeline
// of an unknown bone or slot) is logged and replaced by its default or
// dropped. Nothing throws.
#include <memory>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"

namespace platform {

class SkeletonLoader {
public:
    // nullptr (logged) when the text is not a usable skeleton. sourceName
    // names the file in log lines and becomes the data's name.
    static std::shared_ptr<const SkeletonData> Load(std::string_view text, std::string_view sourceName);
};

} // namespace platform
