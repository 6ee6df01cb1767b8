#include "picture_intake.h"

namespace strixel {

PictureLoad LoadThroughIntake(std::vector<std::uint8_t>, const IntakeChoices&) {
  return {std::nullopt, "pictures of other kinds cannot be read yet"};
}

}  // namespace strixel
