#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"

// Components that animate their object from a template, without code. Their tweens end with the object.

class TweenBase : public engine::Component {
public:
    virtual void Play() {}
    /// Back to how it was when it last began to play.
    virtual void ResetToBegin() {}
    void RePlay();

    std::function<void()> OnCompleteCallback;

protected:
    void Start() override;
    /// Gives a tween this component's delay, easing and loops.
    anim::Tween Configure(anim::Tween tw, const anim::Curve& curve) const;
    /// The same, and it becomes the tween that reports the completion.
    void SetTween(const anim::Tween& tw);
    void OnComplete();

    float Duration = 1;

private:
    bool BeginToPlay = false;
    float Delay = 0;
    int LoopCnt = 0;  ///< 0 and 1 play once; a negative count never ends.
    anim::LoopType _LoopType = anim::LoopType::Yoyo;
    anim::Ease EaseType = anim::Ease::Linear;
    bool UseCurve = false;
    anim::Curve Curve;
    FIELDS(BeginToPlay, Duration, Delay, LoopCnt, _LoopType, EaseType, UseCurve, Curve)
    METHODS(Play, RePlay, ResetToBegin)

    anim::Tween curTween;
};

class TweenAlpha : public TweenBase {
public:
    void Play() override;
    void ResetToBegin() override { Graphic().Color = begin; }

private:
    ui::Graphic& Graphic() const { return TargetGraphic ? *TargetGraphic : *Owner().Get<ui::Graphic>(); }

    engine::OptionalHandle<ui::Graphic> TargetGraphic;
    float TargetAlpha = 0;
    FIELDS(TargetGraphic, TargetAlpha)
    engine::Color begin;
};

class TweenAlphaGroup : public TweenBase {
public:
    void Play() override;
    void ResetToBegin() override { Group().Alpha = begin; }

private:
    ui::Group& Group() const { return TargetGroup ? *TargetGroup : *Owner().Get<ui::Group>(); }

    engine::OptionalHandle<ui::Group> TargetGroup;
    float TargetAlpha = 0;
    FIELDS(TargetGroup, TargetAlpha)
    float begin = 1;
};

/// Moves to TargetPos, or to where Target is. When it is there already, nothing happens.
class TweenMove : public TweenBase {
public:
    void Play() override;
    void ResetToBegin() override { Owner().SetLocalPosition(begin); }

protected:
    virtual void Move(engine::Vec3 to);
    virtual engine::Vec3 Goal(engine::Vec3 wanted) const { return wanted; }

private:
    engine::OptionalHandle<engine::Object> Target;
    engine::Vec3 TargetPos;  ///< A move along one axis takes one number.
    FIELDS(Target, TargetPos)
    engine::Vec3 begin;
};

template <int Axis>
class TweenMoveAlong : public TweenMove {
    engine::Vec3 Goal(engine::Vec3 wanted) const override {
        engine::Vec3 goal = Owner().LocalPosition();
        goal[Axis] = wanted[Axis];
        return goal;
    }
    void Move(engine::Vec3 to) override {
        constexpr std::array Movers{anim::MoveX, anim::MoveY, anim::MoveZ};
        SetTween(Movers[Axis](Owner(), to[Axis], Duration));
    }
};

using TweenMoveX = TweenMoveAlong<0>;
using TweenMoveY = TweenMoveAlong<1>;
using TweenMoveZ = TweenMoveAlong<2>;

/// Moves each axis on a curve of its own. Only its first play reports a completion.
class TweenMoveXYZ : public TweenMove {
    void Move(engine::Vec3 to) override;

    bool MoveX = true, MoveY = true, MoveZ = false;
    anim::Curve CurveX, CurveY, CurveZ;
    FIELDS(MoveX, CurveX, MoveY, CurveY, MoveZ, CurveZ)
    bool bSetOnComplete = false;
};

class TweenRotate : public TweenBase {
public:
    void Play() override;
    void ResetToBegin() override { Owner().SetLocalRotation(begin); }

private:
    engine::Vec3 TargetRotate;
    anim::RotateMode Mode = anim::RotateMode::Fast;
    FIELDS(TargetRotate, Mode)
    engine::Quat begin;
};

class TweenScale : public TweenBase {
public:
    void Play() override;
    void ResetToBegin() override { Owner().SetLocalScale(begin); }

private:
    engine::Vec3 TargetScale{1};
    FIELDS(TargetScale)
    engine::Vec3 begin{1};
};

/// Flies along a cubic curve in its parent's plane.
class TweenBezier : public engine::Component {
public:
    void Play();
    void SetOnComplete(std::function<void()> callback) { OnComplete = std::move(callback); }

    bool BeginToPlay = false;
    float Duration = 1, Delay = 0;
    engine::Vec2 StartPos, StartCtrlPos, EndPos, EndCtrlPos;

private:
    void Start() override;

    FIELDS(BeginToPlay, Duration, Delay, StartPos, StartCtrlPos, EndPos, EndCtrlPos)
    METHODS(Play)

    anim::Tween curTween;
    std::function<void()> OnComplete;
};
