/*
 * Finds a reflected field by name, or copies fields between two instances, by passing a visitor to
 * the caller's Visit function, which reports name, address and type.
 */
#include "Engine/Object/Reflection.h"

#include <vector>

namespace AwReflection
{
	namespace
	{
		struct FCollect final : FReflectedFieldVisitor
		{
			std::vector<std::pair<const char*, std::pair<void*, const FTypeInfo*>>> Fields;
			void Visit(const char* Name, void* Field, const FTypeInfo& Type) override { Fields.push_back({Name, {Field, &Type}}); }
		};
	}

	FFoundField FindField(void* Instance, void (*Visit)(void*, FReflectedFieldVisitor&), const FString& Name)
	{
		// Compared where they are visited: widgets are built from their layouts' fields every frame.
		struct FFind final : FReflectedFieldVisitor
		{
			std::string_view Wanted;
			FFoundField Found;
			void Visit(const char* FieldName, void* Field, const FTypeInfo& Type) override
			{
				// The first match wins; Visit cannot be stopped early, so later fields are still
				// reported but ignored.
				if (!Found.Type && AwString::EqualsIgnoreCase(FieldName, Wanted))
				{
					Found = FFoundField{Field, &Type};
				}
			}
		} Find;
		Find.Wanted = Name.View();
		Visit(Instance, Find);
		return Find.Found;
	}

	void CopyFields(void* Dst, const void* Src, void (*Visit)(void*, FReflectedFieldVisitor&))
	{
		FCollect To;
		FCollect From;
		Visit(Dst, To);
		Visit(const_cast<void*>(Src), From);
		// Fields pair up by position, not name: with 5 and 3 fields, only the first 3 pairs are
		// considered.
		const size_t N = std::min(To.Fields.size(), From.Fields.size());
		for (size_t i = 0; i < N; ++i)
		{
			const FTypeInfo* Type = To.Fields[i].second.second;
			// Copy works on untyped addresses, so both must share one FTypeInfo object; otherwise
			// the destination field keeps its value.
			if (Type == From.Fields[i].second.second && Type->Copy)
			{
				Type->Copy(To.Fields[i].second.first, From.Fields[i].second.first);
			}
		}
	}
}
