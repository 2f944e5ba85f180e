// qv.Dev.RangeGuide: the mesh a range guide builds for a shape.
#include "Ashenwarden/Dev/Skill/RangeGuidDrawDemo.h"

#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"
#include "Engine/Object/Enum.h"

namespace AwRangeGuidDemo
{
	// The order here is angle, radius, shape, whereas qv.Dev.RangeGuideActor takes the shape
	// first.
	const TCHAR* const RangeGuideHelp =
		TEXT("qv.Dev.RangeGuide [angle, 90] [radius, 300] [shape, Sector]: the mesh sections, bounds and scene proxy a range guide builds");

	// Needs no world: the component is created on its own and its build steps are called by hand.
	// An unknown shape returns before the component is made.
	void RangeGuideCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
	{
		FHitCollision Shape;
		Shape.Angle = Args.Num() >= 1 ? FCString::Atof(*Args[0]) : 90.0f;
		Shape.Radius = Args.Num() >= 2 ? FCString::Atof(*Args[1]) : 300.0f;
		Shape.ShapeType = EHitCollisionShape::Sector;
		if (Args.Num() >= 3)
		{
			if (!StringToEnum(Args[2], Shape.ShapeType))
			{
				Report(FString::Printf(TEXT("no shape %s"), *Args[2]));
				return;
			}
		}
		URangeGuidDrawComponent* Guide = NewObject<URangeGuidDrawComponent>();
		// Has to come before the reads below, which report the sections and bounds it leaves on
		// the component.
		Guide->InitData(Shape);
		Report(FString::Printf(TEXT("%s, angle %.1f, radius %.1f, quality %.1f: %d sections"), *EnumToString(Shape.ShapeType),
			double(Shape.Angle), double(Shape.Radius), double(Guide->MeshQuality_), Guide->ProcMeshSections.Num()));
		for (int32 Index = 0; Index < Guide->ProcMeshSections.Num(); ++Index)
		{
			const FHitCollisionMeshSection& Section = Guide->ProcMeshSections[Index];
			// Three indices make a triangle, so 96 indices count as 32.
			Report(FString::Printf(TEXT("section %d: %d vertices, %d triangles"), Index, Section.VertexBuffer.Num(), Section.IndexBuffer.Num() / 3));
			if (Section.VertexBuffer.Num() > 1)
			{
				// The arc is taken from vertex 1 to the last one, in the component's own space.
				// Vertex 0 is left out, and with just two vertices both ends are the same point.
				const FVector First = Section.VertexBuffer[1].Position;
				const FVector Last = Section.VertexBuffer.Last().Position;
				Report(FString::Printf(TEXT("arc from (%.1f, %.1f) to (%.1f, %.1f)"), First.X, First.Y, Last.X, Last.Y));
			}
		}
		// Min and Max mean something only in a valid box, so they are not printed otherwise.
		if (Guide->LocalBounds.IsValid)
		{
			Report(FString::Printf(TEXT("local bounds (%.1f, %.1f, %.1f) to (%.1f, %.1f, %.1f)"), Guide->LocalBounds.Min.X, Guide->LocalBounds.Min.Y,
				Guide->LocalBounds.Min.Z, Guide->LocalBounds.Max.X, Guide->LocalBounds.Max.Y, Guide->LocalBounds.Max.Z));
		}
		else
		{
			Report(TEXT("local bounds: none (the renderer's own solid)"));
		}
		// Asked for after InitData, so its section count can be held against the component's own,
		// printed above.
		const TSharedPtr<FHitCollisionMeshSceneProxy> Proxy = Guide->CreateSceneProxy();
		Report(FString::Printf(TEXT("scene proxy: %d sections, %llu bytes"), Proxy->Sections.Num(), static_cast<unsigned long long>(Proxy->GetMemoryFootprint())));
		Guide->MarkAsGarbage();
	}
}
