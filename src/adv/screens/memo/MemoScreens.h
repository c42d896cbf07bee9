#pragma once
// Start-up registration of the component types the notebook's templates
// name: the frame, the pages and the diagram layout board.
namespace Adv {

class MemoScreens {
public:
    static void RegisterTemplateTypes();
};

} // namespace Adv
