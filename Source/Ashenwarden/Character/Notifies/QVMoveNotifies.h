// The movement notifies of attack and skill montages: they move or turn the caster with the
// character movement's root-motion sources.
//   UANS_MoveToEnemy               dashes toward the target it searches ("MoveToEnemyNotify", 1000)
//   UANS_MoveToLocation            moves to a point or a set distance toward the enemy ("MoveToForceNotify", 1000)
//   UANS_MoveToJump                jumps ahead, shortened to reach the enemy ("MoveToJumpAnimNotify", 500)
//   UAN_ReTargeting                picks the skill target again and faces it
//   UAN_SelfAddImpulse             pushes the caster in its own facing frame
//   UANS_Lock_LookTargetRotation   keeps the caster turned to its target for the window
//   UANS_SwapSocket                moves what hangs at one mesh socket to another for the window
//   UAN_TeleportLocation, UANS_ActiveDamageImmune  carry no behaviour of their own
// One notify object serves every character that plays its montage. A missing owner, a non-character
// owner (except for the socket swap), no movement component or no socket ends a step quietly.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Character/RootMotionSource.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

class AQVCharacter;

AW_ENUM(ERMT_MoveType, uint8,
	ConstantForce = 0,
	MoveToForce = 1,
	ConstantMoveMix = 2)

AW_ENUM(ETargetSearchType, uint8,
	None = 0,
	Near = 1,
	Sector = 2,
	Range = 3)

AW_ENUM(EMoveToTargetType, uint8,
	None = 0,
	FixedLocation = 1,
	Enemy = 2)

class UANS_MoveToEnemy : public UAnimNotifyState
{
	AW_CLASS(UANS_MoveToEnemy, UAnimNotifyState)

public:
	static const FName RootMotionName;
	static constexpr uint16 RootMotionPriority = 1000;
	// How far ahead the move aims without a target (cm).
	static constexpr double AimAheadDistance = 300.0;

	UANS_MoveToEnemy() { bIsNativeBranchingPoint = true; }

	ERMT_MoveType MoveType_ = ERMT_MoveType::MoveToForce;
	float Duration_ = 5.0f;
	float Velocity_ = 300.0f;
	UCurveVector* PathOffsetCurve_ = nullptr;
	float MixCondition_Lenght_ = 300.0f;
	float SearchRangeMin_ = 300.0f;
	float SearchRangeMax_ = 500.0f;
	int32 SearchSensity_ = 8;
	ETargetSearchType SearchType_ = ETargetSearchType::Sector;
	bool UseAnywayReTargeting = false;
	bool StopIfCantFindEnemy = false;

	AW_REFLECT(MoveType_, Duration_, Velocity_, PathOffsetCurve_, MixCondition_Lenght_, SearchRangeMin_, SearchRangeMax_, SearchSensity_,
		SearchType_, UseAnywayReTargeting, StopIfCantFindEnemy)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;

	// Picks the target by SearchType_, stores the point to move to as the character's target
	// location, and tells whether a target character was found (a sector search names none).
	bool ApplyReTarget(AQVCharacter* Character);

private:
	// Whether the last sector search found enemies: the begin then does not stop for want of a target.
	bool bSectorFoundEnemies_ = false;
};

class UANS_MoveToLocation : public UAnimNotifyState
{
	AW_CLASS(UANS_MoveToLocation, UAnimNotifyState)

public:
	static const FName RootMotionName;
	static constexpr uint16 RootMotionPriority = 1000;

	UANS_MoveToLocation() { bIsNativeBranchingPoint = true; }

	EMoveToTargetType MoveToType_ = EMoveToTargetType::Enemy;
	// Above 0 the move covers exactly this far toward the point (cm).
	float Distance_ = 300.0f;
	FVector TargetLocationOffset_ = FVector(200.0, 0.0, 0.0);
	// Kept for the designer: the move lasts the window.
	float Duration_ = 1.0f;
	UCurveVector* PathOffsetCurve_ = nullptr;

	AW_REFLECT(MoveToType_, Distance_, TargetLocationOffset_, Duration_, PathOffsetCurve_)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	// Ends every root-motion source of the caster, not only its own.
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UANS_MoveToJump : public UAnimNotifyState
{
	AW_CLASS(UANS_MoveToJump, UAnimNotifyState)

public:
	static const FName RootMotionName;
	static constexpr uint16 RootMotionPriority = 500;

	UANS_MoveToJump() { bIsNativeBranchingPoint = true; }

	EMoveToTargetType MoveToType_ = EMoveToTargetType::Enemy;
	float Distance_ = 200.0f;
	float Height_ = 150.0f;
	float Duration_ = 1.0f;

	AW_REFLECT(MoveToType_, Distance_, Height_, Duration_)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	// Ends every root-motion source of the caster.
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_ReTargeting : public UAnimNotify
{
	AW_CLASS(UAN_ReTargeting, UAnimNotify)

public:
	FHitCollision TargetSearchRange = MakeDefaultSearchRange();
	// Also try the shape turned around the caster.
	bool bFixedLocation = false;

	AW_REFLECT(TargetSearchRange, bFixedLocation)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	static FHitCollision MakeDefaultSearchRange();
};

class UAN_SelfAddImpulse : public UAnimNotify
{
	AW_CLASS(UAN_SelfAddImpulse, UAnimNotify)

public:
	// In the caster's facing frame: X forward, Y right, Z up.
	FVector Impulse = FVector::ZeroVector;

	AW_REFLECT(Impulse)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	// The designer's preview of the push; nothing runs it in the game.
	void PreviewMove(AActor* Actor) {}
	// Impulse turned from the facing frame of Forward into world space (Impulse itself for a zero forward).
	static FVector ToWorld(const FVector& Forward, const FVector& Impulse);
};

class UANS_Lock_LookTargetRotation : public UAnimNotifyState
{
	AW_CLASS(UANS_Lock_LookTargetRotation, UAnimNotifyState)

public:
	UANS_Lock_LookTargetRotation() { bIsNativeBranchingPoint = true; }

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UANS_SwapSocket : public UAnimNotifyState
{
	AW_CLASS(UANS_SwapSocket, UAnimNotifyState)

public:
	UANS_SwapSocket() { bIsNativeBranchingPoint = true; }

	FName From_Socket;
	FName To_Socket;

	AW_REFLECT(From_Socket, To_Socket)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	// Every component attached to the mesh at From moves to To, keeping its relative transform;
	// nothing unless the mesh has both sockets.
	static void Swap(USkeletalMeshComponent* MeshComp, FName From, FName To);
};

class UAN_TeleportLocation : public UAnimNotify
{
	AW_CLASS(UAN_TeleportLocation, UAnimNotify)

public:
	UAN_TeleportLocation() { bIsNativeBranchingPoint = true; }
};

class UANS_ActiveDamageImmune : public UAnimNotifyState
{
	AW_CLASS(UANS_ActiveDamageImmune, UAnimNotifyState)

public:
	UANS_ActiveDamageImmune() { bIsNativeBranchingPoint = true; }
};
