/*
 * Hands the text unchanged to the shared CRC32 routine.
 */
#include "adv/screens/select/SelectCrc.h"

#include "common/dialog/CRC32.h"

namespace Adv {

std::uint32_t SelectCrc::Calc(std::string_view text) { return Common::Util::CRC32::Calc(text); }

} // namespace Adv
