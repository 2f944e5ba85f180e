/*
 * Draws a battle world from above as flat shapes and writes the drawing to a PNG. Collect finds
 * the hero, sorts the visible actors into still and moving ones, and adds them in layers: level
 * and zones, then the camera's view, then what moves, with the hero last. While it draws, it
 * counts what it found and widens an FBounds that finally sets the picture's view. Snapshot runs
 * Collect on a fresh drawing, writes the file and turns the counts into one line of text; the
 * console command is a thin wrapper around it.
 */
#include "Ashenwarden/Dev/Battle/SceneSnapshot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/PlayerCameraManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Paint/ScenePainter.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Engine/UMG/WidgetViewport.h"

namespace AwSceneSnapshot
{
	namespace
	{
		const FLinearColor LevelColor(0.55f, 0.55f, 0.55f, 1.f);
		const FLinearColor ZoneColor(0.1f, 0.6f, 0.2f, 1.f);
		const FLinearColor HeroColor(0.1f, 0.35f, 0.95f, 1.f);
		const FLinearColor AllyColor(0.2f, 0.75f, 0.3f, 1.f);
		const FLinearColor DropColor(0.95f, 0.8f, 0.05f, 1.f);
		const FLinearColor ProjectileColor(1.f, 0.5f, 0.f, 1.f);
		const FLinearColor GimmickColor(0.6f, 0.2f, 0.8f, 1.f);
		const FLinearColor CameraColor(0.1f, 0.1f, 0.1f, 1.f);
		const FLinearColor HealthColor(0.85f, 0.1f, 0.1f, 1.f);
		// The camera's view reaches the ground at most this far.
		constexpr double MaxViewDistance = 3500.0;
		// World units added on each side of the fitted bounds, so that nothing sits right at the
		// picture's edge.
		constexpr double ViewMargin = 300.0;

		// Every team but the hero's gets its own warm colour.
		FLinearColor TeamColor(int32 TeamID)
		{
			static const FLinearColor Palette[] = {
				FLinearColor(0.85f, 0.15f, 0.15f, 1.f), FLinearColor(0.8f, 0.35f, 0.1f, 1.f), FLinearColor(0.75f, 0.1f, 0.35f, 1.f),
				FLinearColor(0.55f, 0.3f, 0.15f, 1.f)};
			// The unsigned cast keeps the index in range for negative teams: -1 becomes
			// 4294967295, which gives entry 3. Colours repeat after four teams, so teams 1 and 5
			// look the same.
			return Palette[uint32(TeamID) % 4u];
		}

		FVector2D Flat(const FVector& V) { return FVector2D(V.X, V.Y); }

		// FillAlpha replaces the alpha of Fill, while Line keeps its own; one colour constant can
		// therefore serve as a faint area and a solid outline. An alpha of 0 leaves just the line.
		FSceneDrawing::FStyle Style(const FLinearColor& Fill, float FillAlpha, const FLinearColor& Line, bool bDashed = false, float Width = 1.5f)
		{
			FSceneDrawing::FStyle S;
			S.Fill = FLinearColor(Fill.R, Fill.G, Fill.B, FillAlpha);
			S.Line = Line;
			S.bDashed = bDashed;
			S.LineWidth = Width;
			return S;
		}

		// The shape components of an actor that collide, drawn in the style.
		int32 AddShapes(const AActor* Actor, FSceneDrawing& Out, const FSceneDrawing::FStyle& S, bool bCollidingOnly)
		{
			int32 Added = 0;
			TArray<UPrimitiveComponent*> Primitives;
			Actor->GetComponents(Primitives);
			for (const UPrimitiveComponent* P : Primitives)
			{
				if (bCollidingOnly && P->GetCollisionEnabled() == ECollisionEnabled::NoCollision)
				{
					continue;
				}
				const FVector2D At = Flat(P->GetComponentLocation());
				if (const UBoxComponent* Box = Cast<UBoxComponent>(P))
				{
					const FVector E = Box->GetScaledBoxExtent();
					// Seen from above, only the X and Y extents and the yaw of the box are used.
					Out.AddBox(At, FVector2D(E.X, E.Y), float(P->GetComponentRotation().Yaw), S);
				}
				else if (const USphereComponent* Sphere = Cast<USphereComponent>(P))
				{
					Out.AddCircle(At, Sphere->GetScaledSphereRadius(), S);
				}
				else if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(P))
				{
					Out.AddCircle(At, Capsule->GetScaledCapsuleRadius(), S);
				}
				else
				{
					// Other primitives are drawn as their world bounds, which are already aligned
					// to the axes, hence the yaw of 0. Invalid bounds are skipped without being
					// counted.
					const FBox B = P->GetBounds();
					if (!B.IsValid)
					{
						continue;
					}
					Out.AddBox(Flat(B.GetCenter()), Flat(B.GetExtent()), 0.f, S);
				}
				++Added;
			}
			return Added;
		}

		// A growing rectangle around circles on the ground plane. Min and Max mean nothing until
		// bAny is set, so readers must test it first.
		struct FBounds
		{
			bool bAny = false;
			FVector2D Min, Max;
			void Add(const FVector2D& P, double R = 0.0)
			{
				const FVector2D Lo(P.X - R, P.Y - R), Hi(P.X + R, P.Y + R);
				// The first point replaces the default corners instead of merging with them;
				// otherwise the origin would be pulled into the picture. Adding (500, 0) with
				// radius 30 to an empty box gives X from 470 to 530.
				Min = bAny ? FVector2D(std::min(Min.X, Lo.X), std::min(Min.Y, Lo.Y)) : Lo;
				Max = bAny ? FVector2D(std::max(Max.X, Hi.X), std::max(Max.Y, Hi.Y)) : Hi;
				bAny = true;
			}
		};

		// Where the camera's view meets the ground at GroundZ: the four corners of the screen.
		bool AddCameraView(UWorld* World, double GroundZ, FSceneDrawing& Out, FBounds& Bounds)
		{
			APlayerController* Player = World->GetFirstPlayerController();
			APlayerCameraManager* Camera = Player ? Player->PlayerCameraManager : nullptr;
			if (!Camera)
			{
				return false;
			}
			const FVector Eye = Camera->GetCameraLocation();
			const FRotator Rotation = Camera->GetCameraRotation();
			// The field of view comes from the first camera component of the view target; 90
			// degrees is used when there is no target or it has no camera.
			float Fov = 90.f;
			if (AActor* Target = Camera->GetViewTarget())
			{
				TArray<UCameraComponent*> Cameras;
				Target->GetComponents(Cameras);
				Fov = Cameras.IsEmpty() ? Fov : Cameras[0]->FieldOfView;
			}
			const FVector2D Screen = FWidgetViewport::Get().GetViewportGeometry().GetAbsoluteSize();
			// Height over width, so a 1920 x 1080 viewport gives 0.5625. A viewport without width
			// counts as square, which avoids a division by zero.
			const double Aspect = Screen.X > 0.0 ? Screen.Y / Screen.X : 1.0;
			// Dividing by 360 rather than 180 converts to radians and halves the angle in one
			// step: 90 degrees gives tan(45) = 1. The clamp keeps the half angle below 90 degrees,
			// where the tangent would grow without limit.
			const double TanX = std::tan(double(FMath::Clamp(Fov, 5.f, 170.f)) * std::numbers::pi / 360.0);
			const double TanY = TanX * Aspect;
			const FVector Forward = Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
			const FVector Right = Rotation.RotateVector(FVector(0.0, 1.0, 0.0));
			const FVector Up = Rotation.RotateVector(FVector(0.0, 0.0, 1.0));
			TArray<FVector2D> Corners;
			// The corners run around the screen's edge in order, so that the polygon's outline
			// does not cross itself.
			for (const FVector2D& K : {FVector2D(-1.0, 1.0), FVector2D(1.0, 1.0), FVector2D(1.0, -1.0), FVector2D(-1.0, -1.0)})
			{
				// Dir is not normalised: its forward part has length 1, so T below measures depth
				// along the view axis, not the length of the ray.
				const FVector Dir = Forward + Right * (K.X * TanX) + Up * (K.Y * TanY);
				// Above the horizon the view is cut at the distance (and does not widen the picture).
				double T = MaxViewDistance;
				// Only a ray that points down and lands near enough is taken to the ground. With
				// the eye 1000 above it, a Dir.Z of -0.5 gives T = 2000, while -0.1 would give
				// 10000 and stays cut at 3500. The small threshold also keeps level rays out of
				// the division.
				const bool bOnGround = Dir.Z < -1e-6 && (GroundZ - Eye.Z) / Dir.Z < MaxViewDistance;
				if (bOnGround)
				{
					T = (GroundZ - Eye.Z) / Dir.Z;
				}
				Corners.Add(Flat(Eye + Dir * T));
				if (bOnGround)
				{
					Bounds.Add(Corners.Last());
				}
			}
			Out.AddPolygon(Corners, Style(CameraColor, 0.04f, CameraColor, true, 1.5f));
			for (const FVector2D& C : Corners)
			{
				Out.AddLine(Flat(Eye), C, Style(CameraColor, 0.f, FLinearColor(0.1f, 0.1f, 0.1f, 0.35f), false, 1.f));
			}
			Out.AddCircle(Flat(Eye), 30.0, Style(CameraColor, 1.f, CameraColor));
			Out.AddLabel(Flat(Eye), TEXT("camera"), CameraColor);
			Bounds.Add(Flat(Eye), 30.0);
			return true;
		}
	}

	FCounts Collect(UWorld* World, FSceneDrawing& Out)
	{
		FCounts Counts;
		if (!World)
		{
			return Counts;
		}
		const ABattleGameMode* Battle = World->GetAuthGameMode<ABattleGameMode>();
		const AQVCharacter* Hero = Battle ? Battle->GetPlayerCharacter() : nullptr;
		const FName PlayerTag(TEXT("Player"));
		// Without a battle mode, or before it has a character, the first visible character tagged
		// Player stands in as the hero.
		if (!Hero)
		{
			for (TActorIterator<AQVCharacter> It(World); It; ++It)
			{
				if (It->ActorHasTag(PlayerTag) && !It->IsHidden())
				{
					Hero = *It;
					break;
				}
			}
		}
		// With no hero this is INDEX_NONE, so characters of other team numbers are drawn and
		// listed as foreign teams.
		const int32 HeroTeam = Hero ? Hero->GetTeamID() : INDEX_NONE;
		FBounds Bounds;
		double GroundZ = 0.0;
		if (Hero)
		{
			const UCapsuleComponent* Capsule = Hero->GetCapsuleComponent();
			// The actor's location is the capsule's centre, so half the height is taken off to
			// reach the feet: a hero at Z 90 with half height 90 stands on 0. Without a hero the
			// ground is taken as 0.
			GroundZ = Hero->GetActorLocation().Z - (Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0);
		}

		// The level first, then the areas, then what moves on top.
		TArray<AActor*> Moving;
		for (AActor* Actor : World->GetActors())
		{
			if (!IsValid(Actor) || Actor->IsHidden())
			{
				continue;
			}
			// These are set aside and drawn after the loop; drawn here, they could end up under
			// level shapes that come later in the actor list.
			if (Actor->IsA<AQVCharacter>() || Actor->IsA<ADropItem>() || Actor->IsA<AProjectileBase>() || Actor->IsA<AGimmickBase>())
			{
				Moving.Add(Actor);
				continue;
			}
			if (const AMonsterSpawnZone* Zone = Cast<AMonsterSpawnZone>(Actor))
			{
				const FVector2D At = Flat(Zone->GetZoneTransform().GetLocation());
				// At least 1, so that a zone with no range still gets a ring and a valid extent in
				// the bounds.
				const double Range = std::max(double(Zone->WantSpawnRange_), 1.0);
				Out.AddCircle(At, Range, Style(ZoneColor, 0.06f, ZoneColor, true));
				Out.AddCircle(At, 12.0, Style(ZoneColor, 1.f, ZoneColor));
				Out.AddLabel(At, FString::Printf(TEXT("zone %s: %d/%d"), *Zone->GetName(), Zone->GetSpawnedMonsterNum(), Zone->WantSpawnNum_), ZoneColor);
				Bounds.Add(At, Range);
				++Counts.SpawnZones;
				continue;
			}
			// The level adds nothing to Bounds, which keeps a large map from shrinking the
			// fighters to dots.
			Counts.LevelShapes += AddShapes(Actor, Out, Style(LevelColor, 0.35f, LevelColor), true);
		}
		// The camera's view under what moves in it.
		Counts.bCamera = AddCameraView(World, GroundZ, Out, Bounds);
		// The hero on top of the crowd around it.
		std::stable_sort(Moving.begin(), Moving.end(), [Hero](const AActor* A, const AActor* B) { return A != Hero && B == Hero; });
		// Each foreign team is listed once, in drawing order, and gets its own legend entry
		// further down.
		TArray<int32> Teams;
		for (AActor* Actor : Moving)
		{
			const FVector2D At = Flat(Actor->GetActorLocation());
			if (AQVCharacter* Character = Cast<AQVCharacter>(Actor))
			{
				const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
				const double Radius = Capsule ? Capsule->GetScaledCapsuleRadius() : Character->GetBodyRadius();
				const bool bHero = Character == Hero;
				const FLinearColor Color = bHero ? HeroColor : (Character->GetTeamID() == HeroTeam ? AllyColor : TeamColor(Character->GetTeamID()));
				if (!bHero && Character->GetTeamID() != HeroTeam)
				{
					Teams.AddUnique(Character->GetTeamID());
				}
				const bool bDead = Character->IsDead();
				// The dead stay in the picture as faded bodies and lose their health bar below.
				FSceneDrawing::FStyle Body = Style(Color, bDead ? 0.25f : 1.f, FLinearColor(0.05f, 0.05f, 0.05f, 1.f));
				// A minimum in pixels keeps bodies visible when the view covers a wide area; the
				// hero's is larger so that it stands out.
				Body.MinRadiusPixels = bHero ? 9.f : 6.f;
				Out.AddCircle(At, std::max(Radius, 20.0), Body);
				// The facing, as a short line out of the body's edge.
				const FVector Facing = Character->GetActorRotation().RotateVector(FVector(1.0, 0.0, 0.0));
				const FVector2D Ahead(Facing.X, Facing.Y);
				// The line runs from one to two body radii from the centre: 34 to 68 units for a
				// radius of 34. It uses the same lower limit of 20 as the circle, so the two meet.
				Out.AddLine(At + Ahead * std::max(Radius, 20.0), At + Ahead * (std::max(Radius, 20.0) * 2.0),
					Style(Color, 0.f, FLinearColor(0.05f, 0.05f, 0.05f, 1.f), false, 2.f));
				if (const UCharacterStatusComponent* Status = Character->GetCharacterStatus(); Status && !bDead)
				{
					Out.AddBar(At, Status->GetHpRatio(), HealthColor);
				}
				if (bHero)
				{
					Out.AddLabel(At, TEXT("hero"), HeroColor);
					++Counts.Heroes;
				}
				else
				{
					++Counts.Characters;
				}
				Bounds.Add(At, Radius);
			}
			else if (Actor->IsA<ADropItem>())
			{
				Out.AddCircle(At, 18.0, Style(DropColor, 1.f, FLinearColor(0.4f, 0.3f, 0.f, 1.f)));
				Bounds.Add(At, 18.0);
				++Counts.Drops;
			}
			else if (Actor->IsA<AProjectileBase>())
			{
				// Projectile and gimmick shapes count even with collision switched off. If there
				// are none, a circle of fixed size marks the spot.
				if (AddShapes(Actor, Out, Style(ProjectileColor, 0.9f, ProjectileColor), false) == 0)
				{
					Out.AddCircle(At, 15.0, Style(ProjectileColor, 0.9f, ProjectileColor));
				}
				Bounds.Add(At, 15.0);
				++Counts.Projectiles;
			}
			else
			{
				if (AddShapes(Actor, Out, Style(GimmickColor, 0.3f, GimmickColor), false) == 0)
				{
					Out.AddCircle(At, 100.0, Style(GimmickColor, 0.3f, GimmickColor, true));
				}
				Bounds.Add(At, 100.0);
				++Counts.Gimmicks;
			}
		}

		Out.AddLegend(TEXT("level collision"), LevelColor);
		Out.AddLegend(TEXT("spawn zone (its range)"), ZoneColor);
		Out.AddLegend(TEXT("hero"), HeroColor);
		Out.AddLegend(TEXT("hero's team"), AllyColor);
		// TeamColor gives the same colour as for the bodies, so the legend matches the drawing
		// without storing the colours.
		for (const int32 Team : Teams)
		{
			Out.AddLegend(FString::Printf(TEXT("team %d (health bar above)"), Team), TeamColor(Team));
		}
		Out.AddLegend(TEXT("drop"), DropColor);
		Out.AddLegend(TEXT("projectile"), ProjectileColor);
		Out.AddLegend(TEXT("gimmick area"), GimmickColor);
		Out.AddLegend(TEXT("camera and its view on the ground"), CameraColor);
		// With nothing to fit, the drawing's view is left unset here.
		if (Bounds.bAny)
		{
			Out.SetView(Bounds.Min - FVector2D(ViewMargin, ViewMargin), Bounds.Max + FVector2D(ViewMargin, ViewMargin));
		}
		return Counts;
	}

	bool Snapshot(UWorld* World, const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError)
	{
		if (Args.Num() != 1)
		{
			PrintError(TEXT("scene.snapshot takes the PNG file to write"));
			return false;
		}
		if (!World)
		{
			PrintError(TEXT("scene.snapshot: no world"));
			return false;
		}
		FSceneDrawing Drawing;
		const FCounts C = Collect(World, Drawing);
		// The drawing is complete before the file is touched. R carries either the error text or
		// the size and scale printed below.
		const FSceneDrawing::FResult R = Drawing.WritePng(Args[0], ImageSize, ImageSize);
		if (!R.bWritten)
		{
			PrintError(FString::Printf(TEXT("scene.snapshot: %s"), *R.Error));
			return false;
		}
		Print(FString::Printf(TEXT("scene.snapshot: %s (%d x %d) of %s at %.2f s: %d level shapes, %d spawn zones, %s, %d other characters, %d drops, ")
								  TEXT("%d projectiles, %d gimmicks, %s; a pixel is %.1f units, the bar %g units"),
			*Args[0], R.Width, R.Height, *World->GetMapName(), World->GetTimeSeconds(), C.LevelShapes, C.SpawnZones,
			C.Heroes > 0 ? TEXT("the hero") : TEXT("no hero"), C.Characters, C.Drops, C.Projectiles, C.Gimmicks,
			C.bCamera ? TEXT("the camera's view") : TEXT("no camera"), R.UnitsPerPixel, R.ScaleBarUnits));
		return true;
	}

	void Register()
	{
		// A function-local static is built on the first call only, so calling Register again adds
		// no second command. The lambda drops Snapshot's result because failures already reach the
		// log as warnings.
		static FAutoConsoleCommand GSceneSnapshotCommand(TEXT("scene.snapshot"),
			TEXT("scene.snapshot <file.png>: the battle world from above (level, zones, hero, teams, drops, projectiles, gimmicks, camera)"),
			FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>& Args, UWorld* World) {
				Snapshot(
					World, Args, [](const FString& Line) { UE_LOG(LogConsoleResponse, Display, "%s", *Line); },
					[](const FString& Line) { UE_LOG(LogConsoleResponse, Warning, "%s", *Line); });
			}));
	}
}
