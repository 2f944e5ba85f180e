// Floating texts: the damage numbers and the "Miss" / "Block" words that rise over a character when
// a hit lands. Each is a pooled actor that the spawn object takes from the shared pool, owns by the
// character that was hit, sets up through IQVFloatingTextSetup and finishes; it returns to the pool
// by its own life span.
//
// AFloatingTextBase: a text render component as root that faces the camera every frame, and the
// per-frame update cycle (location, then scale) over the time since the pool handed it out.
// AFloatingTextDamage: a damage amount whose material, height and scale follow the hit kind.
// AFloatingTextStatus: a word for a dodged or blocked hit along per-word curves.
//
// Every frame each shown text writes one "FloatingText" record into FFloatingTextRecords, a fixed
// ring of the latest frames: its kind, text, material, location and scale, kept as they are and
// formatted ("Text=.. Material=.. Location=(x,y,z) Scale=s") only when someone reads them.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/Spawn/QVFloatingTextSetup.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Text/Text.h"

class UCurveFloat;
class UMaterialInstance;
class UTextRenderComponent;

// What a shown text is, for the records and the dump.
enum class EFloatingTextKind : uint8
{
	None,
	Normal,
	PlayerTeam,
	Critical,
	Fatal,
	SuperCritical,
	Miss,
	Block,
};
const TCHAR* GetFloatingTextKindName(EFloatingTextKind Kind);

// One recorded frame of a shown text.
struct FFloatingTextFrame
{
	// The engine frame it was recorded in.
	uint64 Frame = 0;
	EFloatingTextKind Kind = EFloatingTextKind::None;
	FString Text;
	// The material on the text (none: NAME_None).
	FName Material;
	FVector Location = FVector::ZeroVector;
	float Scale = 1.0f;

	// "Text=.. Material=.. Location=(x,y,z) Scale=s", one decimal for the place and three for the scale.
	FString FormatDetail() const;
};

// The latest Capacity text frames, oldest overwritten first. The slots are made once and reused,
// so recording a frame allocates nothing once the texts' strings have their room.
class FFloatingTextRecords
{
public:
	static constexpr int32 Capacity = 4096;

	static FFloatingTextRecords& Get();

	// The slot of a new record (the oldest one once the ring is full), to be filled in.
	FFloatingTextFrame& Add();
	// Records made since the last Clear (the ring holds at most Capacity of them).
	int64 NumRecorded() const { return Recorded; }
	int32 Num() const { return int32(Recorded < Capacity ? Recorded : Capacity); }
	// The held records, oldest first, as event-log entries: category "FloatingText", the kind as
	// subject, the formatted detail and the frame.
	TArray<FEngineEvent> GetEvents() const;
	// The newest record; null when there is none.
	const FFloatingTextFrame* Last() const;
	void Clear() { Recorded = 0; }

private:
	TArray<FFloatingTextFrame> Slots;
	int64 Recorded = 0;
};

// Word kinds of a status text; Max ends the list.
enum class EDamageStatusFontType : uint8
{
	None = 0,
	Miss = 1,
	Block = 2,
	Max = 3,
};

class AFloatingTextBase : public APooledActor, public IQVFloatingTextSetup
{
	AW_CLASS(AFloatingTextBase, APooledActor)

public:
	static constexpr const TCHAR* RecordCategory = TEXT("FloatingText");

	AFloatingTextBase();
	void PostInitProperties() override;
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;

	// Formats the damage in the Kor number view and calls SetText with it.
	void SetDamage(const QVUnitInt& Damage, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits) override;
	// Base: the render component's text and 8-bit colour (channels x 255, truncated).
	virtual void SetText(const FText& Text, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits);
	virtual void RunUpdateCycle(float DeltaSeconds);
	virtual void UpdateWidgetLocation() {}
	virtual void UpdateWidgetScale() {}
	virtual bool ReachedPointOfMaxWidgetScale() const { return false; }
	// max(1 - distance to the first player pawn x fall-off, 0); 0 without world or pawn.
	virtual float CalculateDistanceBasedWidgetScaleModifier() const;

	UTextRenderComponent* GetTextRender() const { return TextRender; }
	// The kind this life shows.
	EFloatingTextKind GetKind() const { return Kind_; }
	// Texts handed out by kind since the start of the run.
	static int64 GetShownCount(EFloatingTextKind Kind);
	// Seconds since the pool handed it out over the curve span; the iteration itself while no pool
	// life span runs or when the span leaves no curve time.
	float GetNormalizedTime(float TextLife, float AnimOffset) const;

	UTextRenderComponent* TextRender = nullptr;
	FTimerHandle TimerHandle_;
	FLinearColor TextColor_ = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
	UCurveFloat* ScaleCurvData = nullptr;
	float MovementSpeedController_ = 0.05f;
	float MinWidgetScale_ = 0.2f;
	float MaxWidgetScale_ = 2.0f;
	float WidgetScaleIncrementPerCycle_ = 1.5f;
	float WidgetScaleDecrementPerCycle_ = 0.98f;
	float WidgetScaleFallOffPerUnit_ = 0.0005f;
	float UpdateTimerInterval_ = 0.016667f;
	float UpdateIteration_ = 0.0f;
	float WidgetScale_ = 1.0f;
	float InitWidgetScale_ = 1.0f;
	bool IsCritical_ = false;
	bool IsFatal_ = false;
	bool IsSuperCritical_ = false;
	bool IsPlayerTeam_ = false;

	AW_REFLECT(TextColor_, MovementSpeedController_, MinWidgetScale_, MaxWidgetScale_,
		WidgetScaleIncrementPerCycle_, WidgetScaleDecrementPerCycle_, WidgetScaleFallOffPerUnit_, UpdateTimerInterval_, InitWidgetScale_,
		LifeSpanPool)

protected:
	// The pooled begin shared by both kinds: ticking on, the start scale, and the first frame at once.
	void BaseBeginPlayInPool();
	// One "FloatingText" record of the current state.
	void RecordFrame() const;
	// SetLifeSpanPool(TextLife), unless the pool's timer already runs that whole span.
	void StartTextLife(float TextLife);

	EFloatingTextKind Kind_ = EFloatingTextKind::None;
	// The offset to the camera the facing was last computed from, and that facing.
	FVector FacingOffset_ = FVector::ZeroVector;
	FRotator Facing_ = FRotator::ZeroRotator;
	// The offset's length in the ground plane, as the facing's pitch was computed from it.
	double FacingGroundLength_ = 0.0;
	bool bFacingKnown_ = false;
	// The string the text render shows, kept for the records.
	FString ShownText_;

private:
	// Whether the pool's life span timer runs (what the curve time reads), asked once per cycle.
	bool LifeRunning() const;
	// Inside RunUpdateCycle: the timer's answer of this cycle (-1: not asked yet).
	mutable int8 CycleLifeRunning_ = -1;
	bool bInUpdateCycle_ = false;
};

class AFloatingTextDamage : public AFloatingTextBase
{
	AW_CLASS(AFloatingTextDamage, AFloatingTextBase)

public:
	void SetText(const FText& Text, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void UpdateWidgetLocation() override;
	void UpdateWidgetScale() override;
	bool ReachedPointOfMaxWidgetScale() const override;

	// Three FRand draws a, b, c: Min + (Max - Min) b when trunc(2c) < 1, else -(Max - (Max - Min) a).
	float CalculateHorizontalDeviationFromStartingPosition() const;
	float CalculateMaxVerticalDistanceFromStartingPosition() const;
	float GetHorizontalDistanceCovered() const;

	bool IsAnimatingLocation() const { return AnimateLocation_; }
	bool IsAnimatingScale() const { return AnimateScale_; }
	float GetTypeScale() const { return TypeScale_; }
	int32 GetKindIndex() const { return KindIndex_; }

	UCurveFloat* Select_HeightCurveData_ = nullptr;
	UCurveFloat* Select_ScaleCurveData_ = nullptr;
	UCurveFloat* HeightCurveData_ = nullptr;
	UCurveFloat* Critical_HeightCurveData_ = nullptr;
	UCurveFloat* Critical_ScaleCurveData_ = nullptr;
	float MaxHeightByDamageType_[5] = {35.0f, 35.0f, 35.0f, 35.0f, 35.0f};
	float ScaleByDamageType_[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
	FVector BaseLocation_ = FVector::ZeroVector;
	float MaxHorizontal_ = 35.0f;
	float TextLife_ = 1.0f;
	float AnimOffset_ = 0.25f;
	float ParabolicCurveSharpness_ = 0.5f;
	float MinStartingHorizontalDeviation_ = 20.0f;
	float MaxStartingHorizontalDeviation_ = 35.0f;
	int32 DamageValue_ = 0;
	float StartingHorizontalDeviation_ = 0.0f;
	float HorizontalDisplacementPerCycle_ = 0.0f;
	float MaxHeightInWorldSpace_ = 0.0f;
	UMaterialInstance* MaterialNormal_ = nullptr;
	UMaterialInstance* MaterialFatal_ = nullptr;
	UMaterialInstance* MaterialCritical_ = nullptr;
	UMaterialInstance* MaterialSuperCritical_ = nullptr;
	UMaterialInstance* MaterialMonster_ = nullptr;

	AW_REFLECT_DERIVED(AFloatingTextBase, MaxHorizontal_, TextLife_, AnimOffset_, ParabolicCurveSharpness_,
		MinStartingHorizontalDeviation_, MaxStartingHorizontalDeviation_)

private:
	bool AnimateLocation_ = false;
	bool AnimateScale_ = false;
	float TypeScale_ = 1.0f;
	int32 KindIndex_ = 0;
};

class AFloatingTextStatus : public AFloatingTextBase
{
	AW_CLASS(AFloatingTextStatus, AFloatingTextBase)

public:
	// "Block" with the block bit, then "Miss" with the dodge bit (so both show "Miss").
	void SetStatusText(EDamageStatusBits Bits, const FLinearColor& Color) override;
	void PoolBeginPlay() override;
	void UpdateWidgetLocation() override;
	void UpdateWidgetScale() override;

	float TextLife_ = 1.0f;
	float AnimOffset_ = 0.25f;
	FVector LocationOffset_[3] = {FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector};
	FVector LocationLength_[3] = {FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector};
	UCurveFloat* LocationCurvData_[3] = {nullptr, nullptr, nullptr};
	FVector BaseLocation_ = FVector::ZeroVector;
	float StartScale_[3] = {1.0f, 1.0f, 1.0f};
	float EndScale_[3] = {1.0f, 1.0f, 1.0f};
	UCurveFloat* ScaleCurvData_[3] = {nullptr, nullptr, nullptr};
	EDamageStatusFontType CurStatusType_ = EDamageStatusFontType::None;
	FText StatusText_;

	AW_REFLECT_DERIVED(AFloatingTextBase, TextLife_, AnimOffset_)

private:
	int32 TypeIndex() const;
};
