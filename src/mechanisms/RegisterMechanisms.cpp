#include "mechanisms/RegisterMechanisms.h"

#include "engine/scene/ComponentRegistry.h"
#include "mechanisms/ButtonLook.h"
#include "mechanisms/ButtonLookThemeSetter.h"
#include "mechanisms/DoubleMover.h"
#include "mechanisms/DownMover.h"
#include "mechanisms/LoopMover.h"
#include "mechanisms/MoveToAndRotate.h"
#include "mechanisms/MoveY.h"
#include "mechanisms/RemovableBarrier.h"
#include "mechanisms/TriggerEnterAction.h"
#include "mechanisms/TriggerExitAction.h"
#include "mechanisms/TriggerStayAction.h"

namespace tagalong {

void RegisterMechanismsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DoubleMover>("DoubleMover");
    ComponentRegistry::Register<DownMover>("DownMover");
    ComponentRegistry::Register<LoopMover>("LoopMover");
    ComponentRegistry::Register<MoveToAndRotate>("MoveToAndRotate");
    ComponentRegistry::Register<MoveY>("MoveY");
    ComponentRegistry::Register<TriggerEnterAction>("TriggerEnterAction");
    ComponentRegistry::Register<TriggerExitAction>("TriggerExitAction");
    ComponentRegistry::Register<TriggerStayAction>("TriggerStayAction");
    ComponentRegistry::Register<RemovableBarrier>("RemovableBarrier");
    ComponentRegistry::Register<ButtonLook>("ButtonLook");
    ComponentRegistry::Register<ButtonLookThemeSetter>("ButtonLookThemeSetter");

    // Operations are kept in a list that a second registration would only lengthen.
    static bool operationsRegistered = false;
    if (operationsRegistered) return;
    operationsRegistered = true;
    ComponentRegistry::RegisterOperation<DoubleMover>("Toogle", &DoubleMover::Toogle);
    ComponentRegistry::RegisterOperation<DownMover>("Move", &DownMover::Move);
    ComponentRegistry::RegisterOperation<LoopMover>("StartMove", &LoopMover::StartMove);
    ComponentRegistry::RegisterOperation<MoveToAndRotate>("MoveAndRotate", &MoveToAndRotate::MoveAndRotate);
    ComponentRegistry::RegisterOperation<MoveY>("Move", &MoveY::Move);
    ComponentRegistry::RegisterOperation<RemovableBarrier>("Execute", &RemovableBarrier::Execute);
}

}  // namespace tagalong
