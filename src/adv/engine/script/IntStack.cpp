/*
 * Copies the stack's entries to and from a plain array, and logs the two misuse cases that Push
 * and Pop can meet.
 */
#include "adv/engine/script/IntStack.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Adv {

int IntStack::Save(std::vector<int32_t>& array) const {
    const size_t n = std::min(element.size(), array.size());
    std::copy_n(element.begin(), n, array.begin());
    return pointer;
}

void IntStack::Load(const std::vector<int32_t>& array, int size) {
    const size_t n = std::min(element.size(), array.size());
    std::copy_n(array.begin(), n, element.begin());
    // The size is clamped because Push and Pop index by pointer: with a capacity of 16, a size of
    // 20 becomes 16 and -1 becomes 0.
    pointer = std::clamp(size, 0, Capacity());
}

void IntStack::Overflow() const {
    ADV_LOG(Warn) << "stack overflow: more than " << element.size() << " entries, value dropped";
}

void IntStack::Underflow() const { ADV_LOG(Warn) << "stack underflow: popped an empty stack, 0 used"; }

} // namespace Adv
