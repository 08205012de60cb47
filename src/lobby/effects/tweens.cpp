/*
 * Plays the template-driven tweens that share TweenBase, and the separate TweenBezier. A Play
 * override notes the present state in `begin` and then hands its tween to SetTween, which adds the
 * common settings and the completion report. Start plays only when BeginToPlay is set; otherwise
 * Play or RePlay must be called.
 */
#include "lobby/effects/tweens.h"

REGISTER_COMPONENT(TweenAlpha, TweenBase)
REGISTER_COMPONENT(TweenAlphaGroup, TweenBase)
REGISTER_COMPONENT(TweenMove, TweenBase)
REGISTER_COMPONENT(TweenMoveX, TweenMove, TweenBase)
REGISTER_COMPONENT(TweenMoveY, TweenMove, TweenBase)
REGISTER_COMPONENT(TweenMoveZ, TweenMove, TweenBase)
REGISTER_COMPONENT(TweenMoveXYZ, TweenMove, TweenBase)
REGISTER_COMPONENT(TweenRotate, TweenBase)
REGISTER_COMPONENT(TweenScale, TweenBase)
REGISTER_COMPONENT(TweenBezier)

void TweenBase::Start() {
    if (BeginToPlay) Play();
}

void TweenBase::RePlay() {
    // The order matters. A live tween would go on changing the value after the reset, and Play
    // takes the present state as its new beginning, so without the reset a replay would start from
    // halfway.
    curTween.Kill();
    ResetToBegin();
    Play();
}

anim::Tween TweenBase::Configure(anim::Tween tw, const anim::Curve& curve) const {
    UseCurve ? tw.Eased(curve) : tw.Eased(EaseType);
    return tw.Delay(Delay).Loops(LoopCnt == 0 ? 1 : LoopCnt, _LoopType);
}

void TweenBase::SetTween(const anim::Tween& tw) {
    curTween = Configure(tw, Curve).OnComplete(Bound([this] { OnComplete(); }));
}

void TweenBase::OnComplete() {
    if (OnCompleteCallback) OnCompleteCallback();
}

void TweenAlpha::Play() {
    begin = Graphic().Color;
    SetTween(anim::Fade(Graphic(), Graphic().Color.A, TargetAlpha, Duration));
}

void TweenAlphaGroup::Play() {
    begin = Group().Alpha;
    SetTween(anim::Fade(Group(), Group().Alpha, TargetAlpha, Duration));
}

void TweenMove::Play() {
    const engine::Vec3 goal = Goal(Target ? Target->LocalPosition() : TargetPos);
    // Leaving here starts no tween, so OnCompleteCallback is not called and `begin` keeps its
    // earlier value.
    if (goal == Owner().LocalPosition()) return;
    begin = Owner().LocalPosition();
    Move(goal);
}

void TweenMove::Move(engine::Vec3 to) {
    SetTween(anim::Move(Owner(), to, Duration));
}

void TweenMoveXYZ::Move(engine::Vec3 to) {
    const auto along = [this](auto mover, float goal, const anim::Curve& curve) {
        anim::Tween tween = Configure(mover(Owner(), goal, Duration), curve);
        // Only the first axis to get here carries the completion report, so three moving axes
        // report once, not three times.
        if (!std::exchange(bSetOnComplete, true)) tween.OnComplete(Bound([this] { OnComplete(); }));
    };
    if (MoveX) along(anim::MoveX, to.x, CurveX);
    if (MoveY) along(anim::MoveY, to.y, CurveY);
    if (MoveZ) along(anim::MoveZ, to.z, CurveZ);
}

void TweenRotate::Play() {
    begin = Owner().LocalRotation();
    SetTween(anim::Rotate(Owner(), TargetRotate, Duration, Mode));
}

void TweenScale::Play() {
    begin = Owner().LocalScale();
    SetTween(anim::Scale(Owner(), TargetScale, Duration));
}

void TweenBezier::Start() {
    if (BeginToPlay) Play();
}

void TweenBezier::Play() {
    const std::vector<engine::Vec3> points{{StartPos, 0}, {StartCtrlPos, 0}, {EndCtrlPos, 0}, {EndPos, 0}};
    // The object jumps to the start at once, before the delay runs, so it waits there.
    Owner().SetLocalPosition(points[0]);
    curTween.Kill();
    curTween =
        anim::Progress(this, Duration, [this, points](float t) { Owner().SetLocalPosition(engine::BezierPoint(points, t)); });
    curTween.Delay(Delay).Eased(anim::Ease::Linear).OnComplete([this] {
        if (OnComplete) OnComplete();
    });
}
