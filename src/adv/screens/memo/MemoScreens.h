#pragma once
// Start-up registration of the component types the notebook's templates
// name: the frame and the pages.
namespace Adv {

class MemoScreens {
public:
    static void RegisterTemplateTypes();
};

} // namespace Adv
