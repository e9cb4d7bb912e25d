// The synchronisation export of the farm a first start made, as the export runs it: the farm's
// row, the export serial and the database release as the program keeps them, both files in the
// working folder of the data folder.
#include "central/ExportadorSync.h"
#include "core/app/ExportacaoAutomatica.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Pastas.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/ProgramaTeste.h"

#include <QFile>
#include <QProcess>

namespace {

// Exports the first farm with the exporter itself, without a window, and then reads both files
// back from disk. The farm's row, the serial and the database release are fetched with the same
// functions the program offers and handed to the exporter before it builds the file names and
// writes. The record file is checked by its framing, header, trailer and one kind of record, and
// the XML by one fragment and an outside parser.
class ExportacaoSyncPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(ExportacaoSyncPrograma, GranjaDaPrimeiraExecucaoExportaTudo) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString cdEmpresa = vdAplicacao.GetEmpresa();
        TGranjaExportacao granja;
        for (const TGranjaExportacao& g : ListaGranjasExportacao(c))
            if (g.cdEmpresa == cdEmpresa) granja = g;
        // When the loop finds no matching farm, granja keeps its default values, and this check
        // stops the test before an export with an empty farm.
        ASSERT_EQ(granja.nmEmpresa, QStringLiteral("Granja Primeira"));
        const QString serie = SerieExportacao(c, QStringLiteral("4242"));
        TvdQuery q(&c);
        TExportadorSync e;
        e.SetTipoExportacao(QStringLiteral("T"));
        e.SetNumeroSerie(serie);
        e.SetCodigoGranja(granja.cdEmpresa);
        e.SetNomeGranja(granja.nmEmpresa);
        e.SetFlSPS(granja.flSPS);
        e.SetInicioSemana(granja.flInicioSemana);
        e.SetNumeroRelease(mrSQLFirebird.RetornaNumeroRelease(q));
        e.SetCodigoSistema(10);
        e.SetCodigoProduto(10);
        // The names are built after the setters, since the serial ends up in the file name, and
        // before Exporta, which writes the files.
        e.GeraNomesArquivos();
        ASSERT_TRUE(e.Exporta(c, serie, {}, e.CalculaDataInicial(), granja.cdEmpresa));

        EXPECT_TRUE(e.CaminhoArquivoRegistros().startsWith(Pastas::Dados() + QStringLiteral("VANDOREL Mirel/VandorelMirel0000004242")));
        QFile f(e.CaminhoArquivoRegistros());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // Every record ends in CR LF, so the split leaves an empty last piece. Removing it here
        // makes the size equal to the number of records.
        ASSERT_EQ(linhas.takeLast(), QString());
        ASSERT_GE(linhas.size(), 3);
        const QStringList cabecalho = linhas.first().split(QLatin1Char('^'));
        ASSERT_EQ(cabecalho.size(), 60);
        // Field 53 of the header is itself a list parted by #, for example 2025/03#4242-1#Granja
        // Primeira, then the release, flSPS, TUDO and the first day of the week.
        EXPECT_EQ(cabecalho[53], QStringLiteral("%1#4242-%2#Granja Primeira#%3#%4#TUDO#%5")
                                     .arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM")), granja.cdEmpresa,
                                          mrSQLFirebird.RetornaNumeroRelease(q), granja.flSPS, granja.flInicioSemana));
        // The trailer counts all the lines, header and trailer included: a file of 3 lines ends in
        // 99^^3.
        EXPECT_EQ(linhas.last(), QStringLiteral("99^^%1").arg(linhas.size()));
        // the new farm's goals, copied from the model farm
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(QLatin1String("29^4242-")); }));

        QFile x(e.CaminhoArquivoXML());
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        const QString documento = QString::fromUtf8(x.readAll());
        EXPECT_TRUE(documento.contains(QStringLiteral("        <id>") + granja.cdEmpresa + QStringLiteral("</id>\r\n        <guidGranja>{")));
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), e.CaminhoArquivoXML()});
        // The test needs xmllint on the machine: waitForFinished also returns false when the tool
        // could not be started. An exit code of 0 then means that the XML is well formed.
        ASSERT_TRUE(xmllint.waitForFinished(30000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    });
}

}  // namespace
