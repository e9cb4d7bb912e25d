// Writes a synthetic farm into a new database:
//   mirel_gera_granja --matrizes 5000 --anos 10 --semente 1 --fim 2025-12-31 --saida granja.fdb
// and prints its fingerprint and counts per year. With --demonstracao it makes the ready-made
// demonstration database the program ships, by the steps the program's first entry takes.
#include "benchmarks/gerador/GeradorGranja.h"
#include "benchmarks/gerador/GranjaDemonstracaoGerada.h"

#include "core/app/GranjaDemonstracao.h"
#include "core/db/ServicoFirebird.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {
// The demonstration database as the program's first entry builds it (scripts, farm and user,
// the generated herd), in a new file.
int GeraDemonstracaoPronta(const QString& arquivo) {
    // Both refusals come before the try, so a file that was already there at the start is never
    // reached by the deletions in the catch.
    if (arquivo.isEmpty() || QFileInfo::exists(arquivo)) {
        std::fprintf(stderr, "Informe em --saida um arquivo que ainda não existe.\n");
        return 2;
    }
    // The environment variable wins; the built-in value is used only when the variable is not set.
    const QString senha = qEnvironmentVariable("MIREL_SENHA_BANCO", QStringLiteral("masterkey"));
    // Made under the demonstration file's own name, so that its dates may be moved to today:
    // an entry within 15 days of the build then has nothing to move.
    const QString trabalho = QFileInfo(arquivo).absolutePath() + QStringLiteral("/bdmrDemonstracao-%1.fdb").arg(QCoreApplication::applicationPid());
    try {
        QElapsedTimer relogio;
        relogio.start();
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        QString etapaAtual;
        // Progress goes to stderr, which keeps stdout for the summary. A new stage starts a new
        // line and becomes etapaAtual inside the same call; further calls for that stage rewrite
        // the line through \r. The percentage is cut to a whole number, so 3 of 8 shows 37%, and
        // max(1, total) avoids a division by zero when a stage has nothing to count. Both building
        // steps below share this lambda and its current stage.
        const auto mostra = [&](int feitos, int total, const QString& etapa) {
            if (etapa != etapaAtual) std::fprintf(stderr, "\n%s", qPrintable(etapaAtual = etapa));
            std::fprintf(stderr, "\r%s %3d%%", qPrintable(etapa), feitos * 100 / std::max(1, total));
        };
        // The name carries the process id, so a leftover is possible only when an id comes round
        // again. With no such file the call just returns false, which is ignored.
        QFile::remove(trabalho);
        PreparaBancoDemonstracao(trabalho, QStringLiteral("SYSDBA"), senha, {}, mostra);
        {
            // The connection has its own block so that it is closed and destroyed before the file
            // is renamed below.
            TvdConnection c(QStringLiteral("mirel-demonstracao-pronta"));
            c.SetConnectionString(QStringLiteral("DbName=") + trabalho);
            c.SetCredenciais(QStringLiteral("SYSDBA"), senha);
            c.Open();
            TerminaCopiaProntaDemonstracao(c, QDate::currentDate(), mostra);
            c.Close();
        }
        // The working file sits in the target's folder, so this is a rename within one folder, and
        // the final name appears only once the database is complete. QFile::rename does not
        // overwrite: if the target has appeared meanwhile it returns false and the run ends in the
        // catch.
        if (!QFile::rename(trabalho, arquivo)) throw EvdErro(QStringLiteral("Não foi possível gravar ") + arquivo);
        std::fprintf(stderr, "\n");
        // The summary is optional; without one only the time and size are printed.
        if (const auto r = UltimoResumoDemonstracao())
            for (const QString& l : DescreveResumoGranja(*r)) std::printf("%s\n", qPrintable(l));
        std::printf("Tempo: %.1f s; banco: %.1f MB\n", double(relogio.elapsed()) / 1000.0,
                    double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0));
    } catch (const std::exception& e) {
        // The leading line break leaves the progress line, which ends without one.
        std::fprintf(stderr, "\nFalha: %s\n", qPrintable(MensagemDaExcecao(e)));
        // A failure before the rename leaves the database under trabalho, one after it under
        // arquivo, so both names are removed.
        QFile::remove(trabalho);
        QFile::remove(arquivo);
        return 1;
    }
    return 0;
}
}  // namespace

// Returns 0 on success, 2 for arguments it refuses before creating anything and 1 when the
// generation itself fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Gera uma granja sintética num banco novo."));
    linha.addHelpOption();
    const QCommandLineOption matrizes(QStringLiteral("matrizes"), QStringLiteral("Número de matrizes."), QStringLiteral("n"), QStringLiteral("5000"));
    const QCommandLineOption anos(QStringLiteral("anos"), QStringLiteral("Anos de histórico."), QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption semente(QStringLiteral("semente"), QStringLiteral("Semente do sorteio."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption fim(QStringLiteral("fim"), QStringLiteral("Último dia (aaaa-mm-dd)."), QStringLiteral("data"),
                                 QStringLiteral("2025-12-31"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Arquivo do banco a criar."), QStringLiteral("arquivo"));
    const QCommandLineOption demonstracao(QStringLiteral("demonstracao"), QStringLiteral("Gera a Granja Demonstração pronta."));
    linha.addOptions({matrizes, anos, semente, fim, saida, demonstracao});
    // process() ends the program by itself on --help or an unknown option, so the code below sees
    // only options declared above.
    linha.process(app);
    // In this mode only --saida is read; the other options are ignored.
    if (linha.isSet(demonstracao)) return GeraDemonstracaoPronta(linha.value(saida));

    TParametrosGranja p;
    // A failed conversion also yields 0. The range checks would catch that for matrizes and anos,
    // but 0 is an accepted seed, so for semente only the flag tells bad text from a real 0.
    bool ok1 = false, ok2 = false, ok3 = false;
    p.matrizes = linha.value(matrizes).toInt(&ok1);
    p.anos = linha.value(anos).toInt(&ok2);
    p.semente = linha.value(semente).toULongLong(&ok3);
    p.fim = QDate::fromString(linha.value(fim), Qt::ISODate);
    const QString arquivo = linha.value(saida);
    if (!ok1 || !ok2 || !ok3 || p.matrizes <= 0 || p.anos <= 0 || !p.fim.isValid() || arquivo.isEmpty()) {
        std::fprintf(stderr, "Argumentos inválidos.\n%s", qPrintable(linha.helpText()));
        return 2;
    }
    if (QFileInfo::exists(arquivo)) {
        std::fprintf(stderr, "O arquivo %s já existe: o gerador só escreve num banco novo.\n", qPrintable(arquivo));
        return 2;
    }
    const QString usuario = QStringLiteral("SYSDBA"), senha = qEnvironmentVariable("MIREL_SENHA_BANCO", QStringLiteral("masterkey"));
    try {
        QElapsedTimer relogio;
        relogio.start();
        // One absolute path serves the creation, the write setting and the connection, so all
        // three name the same database.
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        CriaBancoGranja(caminho, usuario, senha);
        // Switched off for the bulk load and back on at the end; both calls are made while the
        // data module's connection is not open.
        DefineEscritaSincrona(caminho, usuario, senha, false);
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("1"));
        auto dm = std::make_unique<TvdDataModule>();
        TvdConnection& c = dm->ADOConnection();
        c.SetConnectionString(QStringLiteral("DbName=") + caminho);
        c.SetCredenciais(usuario, senha);
        c.Open();
        RegistraSessaoConexao();
        mrSQLFirebird.RegistraTabelasTemp();
        const TResumoGranja r = GeraGranja(c, p, [&](const QDate& dia, int feitos, int total) {
            std::fprintf(stderr, "\r%s  %3d%%", qPrintable(dia.toString(Qt::ISODate)), feitos * 100 / std::max(1, total));
            // at each year's end: what the year holds, the time so far and the file's size
            if (dia.month() == 12 && dia.day() == 31) {
                // Counted on the connection that is generating. No option sets p.cdEmpresa, so it
                // keeps its default. A run ending on, say, 2025-06-30 prints no such line for its
                // last, partial year.
                const TContagemAno a = ContagensPorAno(c, p.cdEmpresa).value(dia.year());
                std::fprintf(stderr, "  %d: coberturas %d partos %d desmames %d movimentos-lote %d; %.0f s; %.1f MB\n", dia.year(),
                             a.coberturas, a.partos, a.desmames, a.movimentosLote, double(relogio.elapsed()) / 1000.0,
                             double(QFileInfo(caminho).size()) / (1024.0 * 1024.0));
            }
            std::fflush(stderr);
        });
        std::fprintf(stderr, "\n");
        // c is a reference into dm, so it is closed before the module is released and must not be
        // used after that.
        c.Close();
        dm.reset();
        DefineEscritaSincrona(caminho, usuario, senha, true);
        // r is held by value, so it can still be described once the connection is gone.
        for (const QString& l : DescreveResumoGranja(r)) std::printf("%s\n", qPrintable(l));
        std::printf("Tempo: %.1f s; banco: %.1f MB\n", double(relogio.elapsed()) / 1000.0,
                    double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nFalha: %s\n", qPrintable(MensagemDaExcecao(e)));
        return 1;
    }
    return 0;
}
