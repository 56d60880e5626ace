#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TComponent;

// Values that a form description stores for a component which the component itself does not
// act on: design-time bounds, the design resolution, a font the toolkit does not draw with.
// They are kept beside the component, so that writing it stores them again, and dropped when
// the component is destroyed. Names ignore ASCII case.
namespace KeptValues {

std::optional<int64_t> Number(const TComponent& aComponent, std::string_view aName);
void SetNumber(TComponent& aComponent, std::string_view aName, int64_t aValue);
std::optional<std::string> Text(const TComponent& aComponent, std::string_view aName);
void SetText(TComponent& aComponent, std::string_view aName, std::string aValue);

}  // namespace KeptValues
