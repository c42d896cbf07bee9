#pragma once
// A fixed-capacity stack of 32-bit integers: the engine's call stack and
// operand stack. Pushing onto a full stack drops the value and popping an
// empty one gives 0; both are logged and counted so the caller can react.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Adv {

class IntStack {
public:
    explicit IntStack(int capacity) : element(static_cast<size_t>(capacity), 0) {}

    int32_t Push(int32_t value) {
        if (pointer >= static_cast<int>(element.size())) {
            Overflow();
            return value;
        }
        element[static_cast<size_t>(pointer++)] = value;
        return value;
    }
    int32_t Push(bool value) { return Push(static_cast<int32_t>(value ? 1 : 0)); }
    int32_t Pop() {
        if (pointer <= 0) {
            Underflow();
            return 0;
        }
        return element[static_cast<size_t>(--pointer)];
    }
    void Reset() { pointer = 0; }
    int GetSize() const { return pointer; }
    int Capacity() const { return static_cast<int>(element.size()); }
    bool IsFull() const { return pointer >= Capacity(); }

    // Copies up to min(capacity, array length) entries; returns the size.
    int Save(std::vector<int32_t>& array) const;
    void Load(const std::vector<int32_t>& array, int size);

    std::vector<int32_t> element;
    int pointer = 0;

private:
    void Overflow() const;
    void Underflow() const;
};

} // namespace Adv
