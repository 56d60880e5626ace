// worms-render: pictures and animations of genes from a gene file, without a display.
#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Animation/AnimationFile.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/io/GeneAnimation.h"
#include "Breeder/io/WormPicture.h"
#include "Render/GenePictures.h"
#include "Render/RenderCommandLine.h"
#include "Rtl/Exceptions.h"
#include "Rtl/ProgramAbout.h"
#include "Rtl/ProgramArguments.h"
#include "Rtl/Random.h"
#include "Ui/Canvas.h"
#include "Ui/qt/QtPictureFile.h"
#include "Worms/core/Gene.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/Version.h"

namespace {

// The defaults and limits in this text repeat DefaultSize, DefaultFramesPerSecond and
// MaxFramesPerSecond of TRenderRequest by hand, so a change there must be made here too.
constexpr TProgramAbout About{
    "worms-render", WormsVersion,
    "usage: worms-render GENEFILE --out FILE [--name NAME | --all] [--size N] [--look line|walk|gene]\n"
    "                    [--background white|black|none] [--morph-to NAME] [--wriggle TICKS] [--fps N]\n"
    "                    [--seed N]\n"
    "       worms-render --help | --version\n"
    "Draws genes of a gene file as a picture or an animation, without a display. The format is\n"
    "taken from FILE's ending: .png, .svg, .gif or .webp. A file there is replaced only once the\n"
    "new one is whole.\n"
    "  --name NAME        the gene of that name (default: the file's first gene)\n"
    "  --all              a contact sheet of every gene in the file (.png or .svg)\n"
    "  --size N           the picture's side, or each cell's, in pixels (default 600)\n"
    "  --look L           line: the figure's line as the programs draw it (default); walk: a\n"
    "                     colour running along the walk from start to end; gene: a colour of the\n"
    "                     worm's own, taken from its gene\n"
    "  --background B     white (default), black, or none (transparent)\n"
    "  --morph-to NAME    an animation (.gif or .webp) morphing the gene into the gene NAME as\n"
    "                     the breeding program does, until it is reached\n"
    "  --wriggle TICKS    an animation of the gene wriggling as the viewer's worm does, for\n"
    "                     TICKS ticks (TICKS + 1 frames)\n"
    "  --fps N            frames per second of an animation, 1 to 100 (default 10)\n"
    "  --seed N           the wriggle's random seed, for the same animation again\n"
    "The first frame of an animation is the still picture of its gene at the same options.\n"
    "Exit status: 0 done, 2 a bad command line or gene file (nothing written), 1 the file could\n"
    "not be written. See worms-render(1).\n"};

// A failure to report in one line, with the program's exit status.
struct TFailure {
    // 2 for a bad command line or gene file, 1 for a file that could not be written; main returns
    // it unchanged. The type does not derive from std::exception, so it needs a catch of its own.
    int Status;
    std::string Message;
};

// Qt's notes (such as the offscreen platform's on a missing runtime folder) would break the one
// line of an error; only its critical messages are shown.
void QuietQtMessages(QtMsgType aType, const QMessageLogContext&, const QString& aMessage) {
    if (aType == QtCriticalMsg || aType == QtFatalMsg) std::fprintf(stderr, "worms-render: %s\n", qPrintable(aMessage));
}

std::string Quoted(const std::string& aText) { return "'" + aText + "'"; }

// Fills aGenes or throws a TFailure of status 2, so the callers after it work only with a file
// read completely.
void ReadGenes(TGeneCollection& aGenes, const std::string& aPath) {
    TGeneFileReading reading;
    try {
        reading = ReadGeneFile(aGenes, aPath);
    } catch (const EInOutError& error) {
        throw TFailure{2, "cannot read " + Quoted(aPath) + ": " + std::strerror(error.ErrorCode())};
    }
    // A line of 0 means that the problem belongs to no particular line, and the message then names
    // none.
    const std::string at = reading.Line > 0 ? " at line " + std::to_string(reading.Line) : "";
    switch (reading.Outcome) {
        case TGeneFileReading::TOutcome::NotGeneFile:
            throw TFailure{2, Quoted(aPath) + " is not a gene file" + (reading.Line > 0 ? ": line " + std::to_string(reading.Line) + " " : ": ") + reading.Problem};
        case TGeneFileReading::TOutcome::Damaged:
            throw TFailure{2, Quoted(aPath) + " is a damaged gene file" + at + ": " + reading.Problem};
        case TGeneFileReading::TOutcome::Complete: break;
    }
    // The writers take gene 0 when no name is given, so an empty collection must stop here.
    if (aGenes.Count() == 0) throw TFailure{2, Quoted(aPath) + " holds no genes"};
}

// The first gene of that name wins if several share it, and an entry without a gene is passed
// over. The result refers into aGenes, which must outlive it.
const TGene& GeneNamed(const TGeneCollection& aGenes, const std::string& aName, const std::string& aPath) {
    for (int32_t i = 0; i < aGenes.Count(); ++i)
        if (aGenes.Name(i) == aName && aGenes.Gene(i) != nullptr) return *aGenes.Gene(i);
    throw TFailure{2, "no gene named " + Quoted(aName) + " in " + Quoted(aPath)};
}

TFailure WriteFailure(const TRenderRequest& aRequest, const EInOutError& anError) {
    return {1, "cannot write " + Quoted(aRequest.Out) + ": " + std::strerror(anError.ErrorCode())};
}

// Gathers the genes to draw, one or all, then works out the size and picks the way of writing by
// format: PNG and SVG are painted by WritePicture, GIF and WebP go through TAnimationFile.
void WriteStill(const TRenderRequest& aRequest, const TGeneCollection& aGenes) {
    std::vector<const TGene*> genes;
    if (aRequest.All) {
        for (int32_t i = 0; i < aGenes.Count(); ++i)
            if (aGenes.Gene(i) != nullptr) genes.push_back(aGenes.Gene(i));
    } else {
        genes.push_back(aRequest.Name ? &GeneNamed(aGenes, *aRequest.Name, aRequest.GeneFile) : aGenes.Gene(0));
    }
    const TSize size = aRequest.All ? ContactSheetSize(genes.size(), aRequest) : TSize{aRequest.Size, aRequest.Size};
    // One factor is widened first, since the product of two ints could overflow. The check comes
    // before any painting. For example, 100 genes at size 600 make 10 columns with gaps of 30, so
    // 6330 x 6330, about 40 million pixels.
    if (static_cast<int64_t>(size.Width) * size.Height > TWormPicture::MaxPixels)
        throw TFailure{2, "a contact sheet of " + std::to_string(genes.size()) + " genes at --size " +
                              std::to_string(aRequest.Size) + " would be " + std::to_string(size.Width) + " x " +
                              std::to_string(size.Height) + " pixels, more than a picture may have: take a smaller --size"};
    // Everything is captured by reference, so the function may be used only while this call runs.
    // For a single gene the vector holds just that one.
    const auto paint = [&](TCanvas& aCanvas) {
        if (aRequest.All)
            PaintContactSheet(aCanvas, genes, aRequest);
        else
            PaintGenePicture(aCanvas, *genes[0], aRequest);
    };
    if (aRequest.Format == TRenderRequest::TFormat::Png || aRequest.Format == TRenderRequest::TFormat::Svg) {
        try {
            WritePicture(aRequest.Out, size, PictureOptionsOf(aRequest), paint);
        } catch (const EInOutError& error) {
            throw WriteFailure(aRequest, error);
        }
        return;
    }
    // The command line reader refuses --all only together with an animation option, so a sheet
    // with a .gif or .webp ending gets this far. Past this line there is exactly one gene.
    if (aRequest.All) throw TFailure{2, "a contact sheet is written as .png or .svg, not " + Quoted(aRequest.Out)};
    // A still GIF or WebP: an animation of one frame.
    TAnimationFile file(aRequest.Format == TRenderRequest::TFormat::Gif ? TAnimationFile::TFormat::Gif : TAnimationFile::TFormat::Webp,
                        size.Width, size.Height, aRequest.FramesPerSecond);
    file.Add(FrameOf(GeneImage(*genes[0], aRequest)));
    try {
        file.Save(aRequest.Out);
    } catch (const EInOutError& error) {
        throw WriteFailure(aRequest, error);
    }
}

// Paints a morph if a target was named and a wriggle otherwise. Both names are looked up before
// the first frame, so an unknown one fails without any painting.
void WriteAnimation(const TRenderRequest& aRequest, const TGeneCollection& aGenes) {
    const TGene& gene = aRequest.Name ? GeneNamed(aGenes, *aRequest.Name, aRequest.GeneFile) : *aGenes.Gene(0);
    const TGene* target = aRequest.MorphTo ? &GeneNamed(aGenes, *aRequest.MorphTo, aRequest.GeneFile) : nullptr;
    TAnimationFile file(aRequest.Format == TRenderRequest::TFormat::Gif ? TAnimationFile::TFormat::Gif : TAnimationFile::TFormat::Webp,
                        aRequest.Size, aRequest.Size, aRequest.FramesPerSecond);
    // Called once for each frame by the generators below. The frame is painted and handed on at
    // once, so no list of images builds up here.
    const auto addFrame = [&](const TGene& aFrame) { file.Add(FrameOf(GeneImage(aFrame, aRequest))); };
    if (target != nullptr) {
        // Default settings: no command line option changes how the morph goes.
        const TBreederSettings settings;
        // MaxTicks + 1 is 10001, as many frames as the longest wriggle has.
        MorphFrames(gene, *target, settings.Breeding, settings.ShortWayMorph, TRenderRequest::MaxTicks + 1, addFrame);
    } else {
        // Tests whether a seed was given, so 0 is a seed like any other. The generator must be set
        // before WriggleFrames, or the same seed would not give the same animation.
        if (aRequest.Seed)
            RandSeed(*aRequest.Seed);
        else
            Randomize();
        // Run comes here only for an animated request, so without a morph target the ticks are
        // set.
        WriggleFrames(gene, *aRequest.WriggleTicks, ViewerWriggle, addFrame);
    }
    try {
        file.Save(aRequest.Out);
    } catch (const EInOutError& error) {
        throw WriteFailure(aRequest, error);
    }
}

// The command line and the gene file come before Qt starts, so mistakes in them are reported
// without the cost of starting it.
int Run(int argc, char** argv) {
    TRenderRequest request;
    try {
        const std::vector<std::string> arguments = ProgramArguments(argc, argv);
        // These pointers lead into the strings of arguments, which must stay unchanged until the
        // request is read; the request keeps copies of its own.
        std::vector<const char*> texts;
        for (const std::string& argument : arguments) texts.push_back(argument.c_str());
        request = ReadRenderCommandLine(texts);
    } catch (const ERenderUsage& error) {
        throw TFailure{2, error.what()};
    }
    TGeneCollection genes;
    ReadGenes(genes, request.GeneFile);
    // No display is needed: pictures are painted into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler and the platform variable must both be set before the QApplication exists: its
    // constructor chooses the platform and may already print notes.
    qInstallMessageHandler(QuietQtMessages);
    // Qt sees only the program's name, so it cannot take one of our arguments for its own.
    // QApplication keeps references to both variables, so they are declared before it and outlive
    // it.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    if (request.Animated())
        WriteAnimation(request, genes);
    else
        WriteStill(request, genes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version are answered here, before the arguments are read as a request, so they need
    // no gene file.
    if (const auto answered = AnswerAboutOptions({argv + 1, argv + argc}, About, stdout)) return *answered;
    try {
        return Run(argc, argv);
    } catch (const TFailure& failure) {
        std::fprintf(stderr, "worms-render: %s\n", failure.Message.c_str());
        return failure.Status;
    } catch (const std::exception& error) {
        // What reaches this point is neither a usage error nor a reported failure, such as running
        // out of memory; it ends with status 1.
        std::fprintf(stderr, "worms-render: %s\n", error.what());
        return 1;
    }
}
