/*
 * Runs the pooled damage and status texts: every tick turns a text to the camera, moves and scales
 * it along its curves and stores a frame record in one shared ring. The PoolBeginPlay overrides
 * reset the clock, settle the life span and run a first tick of zero length. SetDamage or
 * SetStatusText supplies wording, kind and the base location that later movement is measured from,
 * so the actor has to be in place by then. The records are kept raw and turned into event text
 * only when read.
 */
#include "Ashenwarden/Control/Feedback/FloatingText.h"

#include <cmath>
#include <cstring>

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Control/Feedback/FeedbackView.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/TextRenderComponent.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Runtime/TimerManager.h"

const TCHAR* GetFloatingTextKindName(EFloatingTextKind Kind)
{
	switch (Kind)
	{
	case EFloatingTextKind::Normal: return TEXT("Normal");
	case EFloatingTextKind::PlayerTeam: return TEXT("PlayerTeam");
	case EFloatingTextKind::Critical: return TEXT("Critical");
	case EFloatingTextKind::Fatal: return TEXT("Fatal");
	case EFloatingTextKind::SuperCritical: return TEXT("SuperCritical");
	case EFloatingTextKind::Miss: return TEXT("Miss");
	case EFloatingTextKind::Block: return TEXT("Block");
	default: return TEXT("None");
	}
}

namespace
{
	// Turns a colour channel into a byte, dropping the fraction: 0.5 becomes 127.5 and then 127.
	uint8 ToByte(float Channel)
	{
		// Channels outside 0..1 (or NaN) would not fit a byte: keep them at its ends.
		const float Scaled = Channel * 255.0f;
		// Written as a negation because every comparison with NaN is false: NaN ends here as 0 and
		// never reaches the cast.
		if (!(Scaled > 0.0f))
		{
			return 0;
		}
		return Scaled >= 255.0f ? uint8(255) : uint8(Scaled);
	}

	// Uses per kind value, 0 to Block, added up over all texts.
	int64 GShownByKind[int32(EFloatingTextKind::Block) + 1] = {};

	// Without a curve the time itself is the value, which makes the motion linear.
	float CurveOr(const UCurveFloat* Curve, float T)
	{
		return Curve ? Curve->GetFloatValue(T) : T;
	}
}

// ---- Base ---------------------------------------------------------------------------------------

AFloatingTextBase::AFloatingTextBase()
{
	bForceReCycle = true;
	PrimaryActorTick.bCanEverTick = true;
}

void AFloatingTextBase::PostInitProperties()
{
	Super::PostInitProperties();
	TextRender = CreateDefaultSubobject<UTextRenderComponent>(FName(TEXT("NewTextRenderComponent")));
	TextRender->SetHorizontalAlignment(EHorizTextAligment::EHTA_Center);
	TextRender->SetVerticalAlignment(EVerticalTextAligment::EVRTA_TextCenter);
	TextRender->SetWorldSize(35.0f);
	// With the text as root, moving, turning or scaling the actor does the same to the text.
	SetRootComponent(TextRender);
}

void AFloatingTextBase::BeginPlay()
{
	Super::BeginPlay();
	SetActorTickEnabled(true);
}

// Faces the camera first, then moves and scales, then records, so a record holds the location and
// scale of its own frame. Without a world or a text component nothing happens, not even a record.
void AFloatingTextBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UWorld* World = GetWorld();
	FVector CameraLocation;
	if (!World || !TextRender)
	{
		return;
	}
	// Without a camera nothing faces it and the text waits where it is; the frame is still recorded.
	if (!FeedbackView::GetCameraLocation(World, CameraLocation))
	{
		RecordFrame();
		return;
	}
	// The X axis towards the camera, upright: the text reads unmirrored from the camera.
	const FVector ToCamera = CameraLocation - GetActorLocation();
	// Closer than about 0.0001 units there is no usable direction, and the text keeps its last
	// rotation.
	if (ToCamera.SizeSquared() > 1e-8)
	{
		// The facing is a function of the offset's bits alone (a signed zero changes atan2): an
		// offset equal bit for bit to the last one gives the rotation computed for it.
		if (!bFacingKnown_ || std::memcmp(&ToCamera, &FacingOffset_, sizeof(FVector)) != 0)
		{
			// A text that only rises keeps its ground offset bit for bit: the yaw and the ground
			// length stay, and only the pitch is computed again, by the same expression.
			const bool bSameGround = bFacingKnown_ && std::memcmp(&ToCamera.X, &FacingOffset_.X, sizeof(double)) == 0
				&& std::memcmp(&ToCamera.Y, &FacingOffset_.Y, sizeof(double)) == 0;
			if (bSameGround)
			{
				// The ground length comes from the last full computation. A ground offset of (300,
				// 400) has length 500; with the camera 100 above, the pitch is atan2(100, 500),
				// about 11.3 degrees.
				Facing_.Pitch = FMath::RadiansToDegrees(std::atan2(ToCamera.Z, FacingGroundLength_));
			}
			else
			{
				Facing_ = ToCamera.Rotation();
				// Has to be renewed together with the facing, since the pitch-only branch relies
				// on both belonging to the same ground offset.
				FacingGroundLength_ = std::sqrt(ToCamera.X * ToCamera.X + ToCamera.Y * ToCamera.Y);
			}
			// Stored after either branch, so that the next tick compares with the offset this
			// facing was made for.
			FacingOffset_ = ToCamera;
			bFacingKnown_ = true;
		}
		SetActorRotation(Facing_);
	}
	RunUpdateCycle(DeltaSeconds);
	RecordFrame();
}

void AFloatingTextBase::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	BaseBeginPlayInPool();
}

void AFloatingTextBase::PoolEndPlay()
{
	Super::PoolEndPlay();
}

int64 AFloatingTextBase::GetShownCount(EFloatingTextKind Kind)
{
	const int32 K = int32(Kind);
	return K >= 0 && K <= int32(EFloatingTextKind::Block) ? GShownByKind[K] : 0;
}

// The start shared by all texts of the pool. The count goes to the kind held at this moment, so a
// kind set later does not change it. The clock is not reset here; the damage and status versions
// do that before they call this.
void AFloatingTextBase::BaseBeginPlayInPool()
{
	const int32 K = int32(Kind_);
	if (K >= 0 && K <= int32(EFloatingTextKind::Block))
	{
		++GShownByKind[K];
	}
	if (GetWorld())
	{
		SetActorTickEnabled(true);
		WidgetScale_ = InitWidgetScale_;
		// A tick of zero length turns the text to the camera at once instead of a frame later. It
		// also writes a record.
		Tick(0.0f);
	}
}

void AFloatingTextBase::StartTextLife(float TextLife)
{
	// The pool has just started the life span timer with the class's span. When that is this
	// life's span and the timer has not moved yet, starting it again would end at the same moment:
	// it runs on as it is and no new timer is made.
	const UWorld* World = GetWorld();
	// A remaining time of at least the whole life means the timer has not moved. For a life of 1.0
	// in both places, 1.0 remaining is left alone, while 0.9 remaining is started again at the
	// full 1.0.
	if (World && World->GetGameInstance() && LifeSpanPool == TextLife && TextLife > 0.0001f
		&& World->GetTimerManager().IsTimerActive(LifeSpanHandle) && World->GetTimerManager().GetTimerRemaining(LifeSpanHandle) >= TextLife)
	{
		return;
	}
	SetLifeSpanPool(TextLife);
}

void AFloatingTextBase::SetDamage(const QVUnitInt& Damage, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits)
{
	// The same number as this text's last one shows the text it made then: no new text is made.
	FString Number = Damage.ToString(ENumberViewType::Kor);
	// The component is checked besides the stored string, because its text could have been changed
	// without SetText.
	if (Number != ShownText_ || TextRender == nullptr || TextRender->GetText().ToString() != Number)
	{
		SetText(FText::FromString(MoveTemp(Number)), Color, Outline, Bits);
		return;
	}
	// Even an unchanged number goes through SetText: colour, material, kind and base location
	// belong to the new hit.
	SetText(TextRender->GetText(), Color, Outline, Bits);
}

void AFloatingTextBase::SetText(const FText& Text, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits)
{
	if (!TextRender)
	{
		return;
	}
	TextRender->SetText(Text);
	// Kept in step with the component; SetDamage compares against it and RecordFrame copies it.
	ShownText_ = Text.ToString();
	TextRender->SetTextRenderColor(FColor(ToByte(Color.R), ToByte(Color.G), ToByte(Color.B), ToByte(Color.A)));
}

void AFloatingTextBase::RunUpdateCycle(float DeltaSeconds)
{
	// Advanced before the location and scale updates, so that both see the same time.
	UpdateIteration_ += DeltaSeconds;
	// The life span timer does not move inside one cycle: the location and the scale read it once.
	bInUpdateCycle_ = true;
	// -1 means the timer has not been asked yet in this cycle; LifeRunning then stores 0 or 1.
	CycleLifeRunning_ = -1;
	UpdateWidgetLocation();
	UpdateWidgetScale();
	bInUpdateCycle_ = false;
}

// Falls linearly with the distance to the player's pawn and stops at zero: a fall-off of 0.001 per
// unit gives 0.75 at 250 units and 0 from 1000 on. Without a pawn the result is 0.
float AFloatingTextBase::CalculateDistanceBasedWidgetScaleModifier() const
{
	const APawn* Pawn = FeedbackView::GetFirstPlayerPawn(GetWorld());
	if (!Pawn)
	{
		return 0.0f;
	}
	const float Distance = float(FVector::Dist(GetActorLocation(), Pawn->GetActorLocation()));
	return FMath::Max(1.0f - Distance * WidgetScaleFallOffPerUnit_, 0.0f);
}

float AFloatingTextBase::GetNormalizedTime(float TextLife, float AnimOffset) const
{
	// Content with a life no longer than its offset leaves no curve time: run on the plain
	// iteration rather than divide by nothing.
	const float Span = TextLife - AnimOffset;
	if (Span > 0.0f && LifeRunning())
	{
		// Reaches 1 before the life ends and is not clamped: a life of 1.0 with an offset of 0.25
		// gives 0.5 after 0.375 seconds and 1 after 0.75.
		return UpdateIteration_ / Span;
	}
	return UpdateIteration_;
}

bool AFloatingTextBase::LifeRunning() const
{
	// Outside an update cycle the timer is asked every time.
	if (!bInUpdateCycle_)
	{
		return GetLifeSpanPool() > 0.0f;
	}
	if (CycleLifeRunning_ < 0)
	{
		CycleLifeRunning_ = GetLifeSpanPool() > 0.0f ? 1 : 0;
	}
	return CycleLifeRunning_ == 1;
}

void AFloatingTextBase::RecordFrame() const
{
	const UMaterialInterface* Material = TextRender ? TextRender->GetMaterial(0) : nullptr;
	// The slot may hold an older frame, so a field left unset here would keep that frame's value.
	FFloatingTextFrame& Record = FFloatingTextRecords::Get().Add();
	Record.Frame = FEngineEventLog::Get().GetFrame();
	Record.Kind = Kind_;
	Record.Text = TextRender ? ShownText_ : FString();
	Record.Material = Material ? Material->GetFName() : NAME_None;
	Record.Location = GetActorLocation();
	Record.Scale = WidgetScale_;
}

// ---- Records ------------------------------------------------------------------------------------

FString FFloatingTextFrame::FormatDetail() const
{
	return FString::Printf(TEXT("Text=%s Material=%s Location=%s Scale=%.3f"), *Text, Material.IsNone() ? TEXT("None") : *Material.ToString(),
		*FeedbackView::FormatVector(Location), Scale);
}

// One ring for all texts, made on first use.
FFloatingTextRecords& FFloatingTextRecords::Get()
{
	static FFloatingTextRecords Instance;
	return Instance;
}

// The ring gets its full size on the first record and does not grow after that. The returned
// reference is good only until the ring comes round to the slot again.
FFloatingTextFrame& FFloatingTextRecords::Add()
{
	if (Slots.Num() < Capacity)
	{
		Slots.SetNum(Capacity);
	}
	// The running total picks the slot, so the oldest record is the one overwritten: with a
	// capacity of 4, the sixth record (number 5) goes to slot 1.
	return Slots[int32(Recorded++ % Capacity)];
}

TArray<FEngineEvent> FFloatingTextRecords::GetEvents() const
{
	TArray<FEngineEvent> Events;
	const int32 Held = Num();
	Events.Reserve(Held);
	// Oldest first. With a capacity of 4, six records made and four held, the numbers 2 to 5 are
	// read from slots 2, 3, 0 and 1.
	for (int64 I = Recorded - Held; I < Recorded; ++I)
	{
		const FFloatingTextFrame& Record = Slots[int32(I % Capacity)];
		FEngineEvent& Event = Events.AddDefaulted_GetRef();
		Event.Category = AFloatingTextBase::RecordCategory;
		Event.Subject = GetFloatingTextKindName(Record.Kind);
		Event.Detail = Record.FormatDetail();
		Event.Frame = Record.Frame;
	}
	return Events;
}

// Points into the ring, so the content changes once the slot is used again.
const FFloatingTextFrame* FFloatingTextRecords::Last() const
{
	return Recorded > 0 ? &Slots[int32((Recorded - 1) % Capacity)] : nullptr;
}

// ---- Damage -------------------------------------------------------------------------------------

void AFloatingTextDamage::SetText(const FText& Text, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits)
{
	// Both stay off until the new set-up is complete. A text whose owner is not an AQVCharacter
	// returns early and so shows its wording without moving or scaling.
	AnimateLocation_ = false;
	AnimateScale_ = false;
	Super::SetText(Text, Color, Outline, Bits);
	const AQVCharacter* Owner = Cast<AQVCharacter>(GetOwner());
	if (!Owner)
	{
		return;
	}
	IsCritical_ = HasAnyBits(Bits, EDamageStatusBits::EDB_Critical);
	IsFatal_ = HasAnyBits(Bits, EDamageStatusBits::EDB_Fatal);
	IsSuperCritical_ = HasAnyBits(Bits, EDamageStatusBits::EDB_SuperCritical);
	IsPlayerTeam_ = Owner->GetTeamID() == 1;

	// The plain set-up comes first and stands as it is when there is no text component.
	KindIndex_ = 0;
	Kind_ = EFloatingTextKind::Normal;
	MaxHorizontal_ = MaxHeightByDamageType_[0];
	TypeScale_ = ScaleByDamageType_[0];
	Select_HeightCurveData_ = HeightCurveData_;
	Select_ScaleCurveData_ = ScaleCurvData;
	if (TextRender)
	{
		UMaterialInstance* Material = MaterialNormal_;
		bool bCriticalCurves = true;
		// The first match wins: team, super critical, fatal, critical. A hit with both the
		// critical and the fatal bit takes index 3, but index 1 if its owner is on team 1. The
		// index selects height and scale, so both arrays have to follow this numbering.
		if (IsPlayerTeam_)
		{
			KindIndex_ = 1, Kind_ = EFloatingTextKind::PlayerTeam, Material = MaterialMonster_, bCriticalCurves = false;
		}
		else if (IsSuperCritical_)
		{
			KindIndex_ = 4, Kind_ = EFloatingTextKind::SuperCritical, Material = MaterialSuperCritical_;
		}
		else if (IsFatal_)
		{
			KindIndex_ = 3, Kind_ = EFloatingTextKind::Fatal, Material = MaterialFatal_;
		}
		else if (IsCritical_)
		{
			KindIndex_ = 2, Kind_ = EFloatingTextKind::Critical, Material = MaterialCritical_;
		}
		else
		{
			bCriticalCurves = false;
		}
		MaxHorizontal_ = MaxHeightByDamageType_[KindIndex_];
		TypeScale_ = ScaleByDamageType_[KindIndex_];
		if (bCriticalCurves)
		{
			Select_HeightCurveData_ = Critical_HeightCurveData_;
			Select_ScaleCurveData_ = Critical_ScaleCurveData_;
		}
		TextRender->SetMaterial(0, Material);
	}
	AnimateLocation_ = true;
	// Taken from the bits, not from the kind: a critical hit on team 1 uses the plain curves but
	// still scales.
	AnimateScale_ = IsFatal_ || IsCritical_;
	const USceneComponent* Root = GetRootComponent();
	// Movement sets absolute locations from this point, so it has to be read anew for each use.
	BaseLocation_ = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

float AFloatingTextDamage::CalculateHorizontalDeviationFromStartingPosition() const
{
	// All three numbers are drawn whichever side is chosen.
	const float A = FMath::FRand();
	const float B = FMath::FRand();
	const float C = FMath::FRand();
	const float Min = MinStartingHorizontalDeviation_;
	const float Max = MaxStartingHorizontalDeviation_;
	// C picks the side with even odds. For limits of 10 and 30, B = 0.5 gives 20 on the positive
	// side and A = 0.25 gives -25 on the negative one.
	if (int32(2.0f * C) < 1)
	{
		return Min + (Max - Min) * B;
	}
	return -(Max - (Max - Min) * A);
}

float AFloatingTextDamage::CalculateMaxVerticalDistanceFromStartingPosition() const
{
	// Height of a parabola at the starting deviation; the square makes the side irrelevant. A
	// sharpness of 0.1 and a deviation of 20 give 40.
	return ParabolicCurveSharpness_ * StartingHorizontalDeviation_ * StartingHorizontalDeviation_;
}

float AFloatingTextDamage::GetHorizontalDistanceCovered() const
{
	return UpdateIteration_ * std::fabs(HorizontalDisplacementPerCycle_);
}

bool AFloatingTextDamage::ReachedPointOfMaxWidgetScale() const
{
	// Both sides grow with the deviation, so its size cancels out unless it is zero: with a speed
	// controller of 2 this turns true after 0.5 seconds.
	return GetHorizontalDistanceCovered() > std::fabs(StartingHorizontalDeviation_);
}

void AFloatingTextDamage::PoolBeginPlay()
{
	UpdateIteration_ = 0.0f;
	// Drawn before the maximum height and the displacement, which are both derived from it.
	StartingHorizontalDeviation_ = CalculateHorizontalDeviationFromStartingPosition();
	const USceneComponent* Root = GetRootComponent();
	MaxHeightInWorldSpace_ = float((Root ? Root->GetComponentLocation().Z : 0.0) + CalculateMaxVerticalDistanceFromStartingPosition());
	// The minus sign points back towards the start: a deviation of 20 and a controller of 2 give
	// -40.
	HorizontalDisplacementPerCycle_ = MovementSpeedController_ * -StartingHorizontalDeviation_;
	StartTextLife(TextLife_);
	// Goes past AFloatingTextBase, whose version also calls BaseBeginPlayInPool: the text would be
	// counted and given its first tick twice.
	APooledActor::PoolBeginPlay();
	BaseBeginPlayInPool();
}

void AFloatingTextDamage::PoolEndPlay()
{
	Super::PoolEndPlay();
	// A reused text then keeps still until its next SetText.
	AnimateLocation_ = false;
	AnimateScale_ = false;
}

void AFloatingTextDamage::UpdateWidgetLocation()
{
	if (!AnimateLocation_ || UpdateIteration_ == 0.0f)
	{
		return;
	}
	const float H = CurveOr(Select_HeightCurveData_, GetNormalizedTime(TextLife_, AnimOffset_));
	// Only the height changes. While the camera stands still too, Tick can keep the yaw and
	// compute the pitch alone.
	SetActorLocation(FVector(BaseLocation_.X, BaseLocation_.Y, BaseLocation_.Z + double(H * MaxHorizontal_)));
}

void AFloatingTextDamage::UpdateWidgetScale()
{
	if (!AnimateScale_ || UpdateIteration_ == 0.0f)
	{
		return;
	}
	const float C = CurveOr(Select_ScaleCurveData_, GetNormalizedTime(TextLife_, AnimOffset_));
	// Runs from the initial scale to that scale times the increment: 1 and 1.5 at C = 0.5 give
	// 1.25.
	float S = InitWidgetScale_ + C * (InitWidgetScale_ * WidgetScaleIncrementPerCycle_ - InitWidgetScale_);
	S = FMath::Min(S, MaxWidgetScale_);
	S = FMath::Max(S, MinWidgetScale_);
	// Applied after the limits, so the final scale can lie outside them.
	WidgetScale_ = S * TypeScale_;
	SetActorScale3D(FVector(WidgetScale_, WidgetScale_, WidgetScale_));
}

// ---- Status -------------------------------------------------------------------------------------

int32 AFloatingTextStatus::TypeIndex() const
{
	const int32 K = int32(CurStatusType_);
	// Values outside the enum's range fall back to entry 0, which keeps the per-type lookups
	// between 0 and Max - 1.
	return K >= 0 && K < int32(EDamageStatusFontType::Max) ? K : 0;
}

void AFloatingTextStatus::SetStatusText(EDamageStatusBits Bits, const FLinearColor& Color)
{
	FString Word;
	CurStatusType_ = EDamageStatusFontType::None;
	Kind_ = EFloatingTextKind::None;
	if (HasAnyBits(Bits, EDamageStatusBits::EDB_Block))
	{
		Word = TEXT("Block");
		CurStatusType_ = EDamageStatusFontType::Block;
		Kind_ = EFloatingTextKind::Block;
	}
	// Tested after the block bit and overwrites it, so a hit with both shows Miss. With neither,
	// the word is empty and the kind None.
	if (HasAnyBits(Bits, EDamageStatusBits::EDB_Doge))
	{
		Word = TEXT("Miss");
		CurStatusType_ = EDamageStatusFontType::Miss;
		Kind_ = EFloatingTextKind::Miss;
	}
	TextColor_ = Color;
	const FLinearColor Outline(Color.R * 0.3f, Color.G * 0.3f, Color.B * 0.3f, Color.A * 0.3f);
	AFloatingTextBase::SetText(FText::FromString(Word), Color, Outline, Bits);
	const USceneComponent* Root = GetRootComponent();
	BaseLocation_ = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

void AFloatingTextStatus::PoolBeginPlay()
{
	// Same order as the damage text: clock, life span, pool start, then the shared first tick.
	UpdateIteration_ = 0.0f;
	StartTextLife(TextLife_);
	APooledActor::PoolBeginPlay();
	BaseBeginPlayInPool();
}

void AFloatingTextStatus::UpdateWidgetLocation()
{
	const int32 K = TypeIndex();
	const float U = CurveOr(LocationCurvData_[K], GetNormalizedTime(TextLife_, AnimOffset_));
	// Also applied at time zero, unlike the damage text, so the offset shows from the first tick.
	// A length of (0, 0, 40) at U = 0.5 adds 20 to the height.
	SetActorLocation(BaseLocation_ + LocationOffset_[K] + LocationLength_[K] * double(U));
}

void AFloatingTextStatus::UpdateWidgetScale()
{
	const int32 K = TypeIndex();
	const float V = CurveOr(ScaleCurvData_[K], GetNormalizedTime(TextLife_, AnimOffset_));
	// Can shrink as well as grow: from 2 to 1 at V = 0.25 gives 1.75. The value is kept for the
	// frame record.
	WidgetScale_ = StartScale_[K] + V * (EndScale_[K] - StartScale_[K]);
	SetActorScale3D(FVector(WidgetScale_, WidgetScale_, WidgetScale_));
}
