// breed-genes <gene file>: breeds a few generations of genes without a window and keeps them in
// a gene file. A parent is filled at random; each generation its children are copies crossed
// with a partner and mutated, and the first child is the next parent. The last generation must
// differ from the first, and the file is read back to show that it holds what was saved.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Rtl/ProgramArguments.h"

#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/Version.h"

int main(int argc, char** argv) {
    // The file's name in UTF-8, as the gene file functions take it (on Windows too).
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: breed-genes <gene file to write>\n");
        return 2;
    }
    const std::string& path = arguments[0];
    try {
        const TBreedingParams breeding{.CrossOverProbability{50}, .MutationProbability{10}, .MutationRange{3}};
        auto parent = std::make_unique<TGene>();
        parent->SetSize(300);
        FillRandom(*parent);
        TGene partner;
        partner.SetSize(300);
        FillRandom(partner);

        TGeneCollection kept;
        for (int generation = 1; generation <= 5; ++generation) {
            auto child = std::make_unique<TGene>(parent.get());  // a copy of the parent
            Crossover(*child, &partner, breeding);
            Mutate(*child, breeding);
            kept.AddObject("generation" + std::to_string(generation), std::make_unique<TGene>(child.get()));
            parent = std::move(child);
        }
        SaveGenes(kept, path);
        if (kept.Gene(0)->SameBytes(*kept.Gene(kept.Count() - 1))) {
            std::fprintf(stderr, "breed-genes: the last generation is the same as the first: breeding changed nothing\n");
            return 1;
        }

        TGeneCollection read;
        LoadGenes(read, path);
        if (read.Count() != kept.Count()) {
            std::fprintf(stderr, "breed-genes: %s holds %d genes, %d were saved\n", path.c_str(), read.Count(), kept.Count());
            return 1;
        }
        for (int32_t i = 0; i < read.Count(); ++i) {
            if (read.Name(i) != kept.Name(i) || !read.Gene(i)->SameBytes(*kept.Gene(i))) {
                std::fprintf(stderr, "breed-genes: %s differs from what was saved at gene %d\n", path.c_str(), i);
                return 1;
            }
        }
        std::printf("breed-genes (library %s): %d generations of %d bytes kept in %s\n", WormsVersion, read.Count(),
                    read.Gene(0)->Size(), path.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "breed-genes: %s\n", e.what());
        return 1;
    }
}
