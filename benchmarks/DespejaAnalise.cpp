// Writes every figure of the herd analytics of a farm as text, one section after the other, so
// that the output of two builds on the same farm can be compared with diff:
//   mirel_despeja_analise --banco granja.fdb --saida figuras.txt [--inicio aaaa-mm-dd] [--fim aaaa-mm-dd]
//                         [--empresa 1|*] [--secoes A,B,...]
// Without --secoes every registered section is written, in name order. Like the benchmarks it
// works on a copy of the file, brought to the program's release as the program would.
#include "benchmarks/despejo/SecoesDespejo.h"
#include "benchmarks/gerador/GeradorGranja.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString banco, saida, secoes;
    TParametrosDespejo p;
    p.fim = QDate(2025, 12, 31);
    p.empresa = QStringLiteral("1");
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString a = QString::fromLocal8Bit(argv[i]), v = QString::fromLocal8Bit(argv[i + 1]);
        if (a == QLatin1String("--banco")) banco = v;
        else if (a == QLatin1String("--saida")) saida = v;
        else if (a == QLatin1String("--inicio")) p.inicio = QDate::fromString(v, Qt::ISODate);
        else if (a == QLatin1String("--fim")) p.fim = QDate::fromString(v, Qt::ISODate);
        else if (a == QLatin1String("--empresa")) p.empresa = v;
        else if (a == QLatin1String("--secoes")) secoes = v;
    }
    if (!p.inicio.isValid()) p.inicio = p.fim.addYears(-1).addDays(1);
    if (banco.isEmpty() || !QFileInfo::exists(banco) || saida.isEmpty() || !p.fim.isValid() || p.inicio > p.fim) {
        std::fprintf(stderr, "Uso: mirel_despeja_analise --banco granja.fdb --saida figuras.txt [--inicio aaaa-mm-dd] "
                             "[--fim aaaa-mm-dd] [--empresa 1|*] [--secoes A,B,...]\n");
        return 2;
    }
    QStringList nomes = secoes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (nomes.isEmpty())
        for (const auto& [nome, secao] : SecoesDespejo()) nomes << nome;
    for (const QString& n : nomes)
        if (!SecoesDespejo().count(n)) {
            std::fprintf(stderr, "Seção desconhecida: %s\n", qPrintable(n));
            return 2;
        }
    QTemporaryDir pasta;
    QFile arquivo(saida);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "Não foi possível criar %s.\n", qPrintable(saida));
        return 1;
    }
    QTextStream out(&arquivo);
    std::unique_ptr<TvdDataModule> dm;
    try {
        dm = AbreCopiaGranjaGerada(banco, pasta.path(), p.empresa == QLatin1String("*") ? QStringLiteral("1") : p.empresa);
        TvdConnection& c = dm->ADOConnection();
        p.conexao = &c;
        for (const QString& n : nomes) {
            out << "## " << n << '\n';
            SecoesDespejo().at(n)(p, out);
            out.flush();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Falha: %s\n", qPrintable(MensagemDaExcecao(e)));
        return 1;
    }
    dm->ADOConnection().Close();
    dm.reset();
    return 0;
}
