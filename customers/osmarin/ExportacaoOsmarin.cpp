/*
 * Turns one farm's month into twelve values and writes them under a fixed header, as
 * comma-separated text or as a spreadsheet. ExportaOsmarin first has ValoresOsmarin collect
 * everything and only then builds the name and touches the disk, so a bad year or a failed index
 * or stock query leaves the existing file alone. The header, the five leading values and the order
 * of kIndices form one layout: a change to one needs the same change in the others.
 */
#include "customers/osmarin/ExportacaoOsmarin.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"
#include "customers/norvia/ExportacaoQalvi.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "reportengine/PlanilhaSimples.h"

#include <QSaveFile>
#include <QVariant>

namespace {

// Field names of the index query, in the order of the last seven header columns: MediaDNP falls
// under DNP, IdadeMediaDesmame under idade_desmame.
const char* const kIndices[] = {"MediaDNP", "PartosFemeaAno", "MediaVivos", "PercMortesMaternidadePeriodo", "TaxaReposicoesAnoProj",
                                "TaxaMortesMatrizesPeriodo", "IdadeMediaDesmame"};

// A value as the line carries it: numbers with a point whatever the regional settings, so the
// line keeps its twelve fields; empty for NULL.
QString texto(const TvdField& f) {
    if (f.IsNull()) return {};
    const QVariant v = f.Value();
    // Fifteen significant digits drop binary noise: 0.1 + 0.2 goes out as 0.3.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

struct Mes {
    QDate inicio, fim;
};
Mes mes(const TPeriodoOsmarin& p) {
    bool ok = false;
    const int ano = p.ano.trimmed().toInt(&ok);
    const QDate inicio(ano, p.mes, 1);
    if (!ok || ano <= 0 || !inicio.isValid()) throw EvdErro(QStringLiteral("\"%1\" não é um ano válido.").arg(p.ano));
    // One month on and one day back finds the last day whatever the month's length: 2024-02-01,
    // then 2024-03-01, then 2024-02-29.
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

}  // namespace

TPeriodoOsmarin PeriodoPadraoOsmarin(const QDate& hoje) {
    // addMonths clips the day to the shorter month, so 31 March gives the end of February and does
    // not stay in March.
    const QDate anterior = hoje.addMonths(-1);
    return {QStringLiteral("%1").arg(anterior.year(), 4, 10, QLatin1Char('0')), anterior.month()};
}

QString CabecalhoOsmarin() {
    return QStringLiteral("nome_criador,serie_mirel,periodo,rebanho_matrizes,rebanho_reprodutores,DNP,PFA,MNV,mortalidade_maternidade,"
                          "taxa_reposição,taxa_mortalidade,idade_desmame");
}

QString NomeArquivoOsmarin(const QString& pasta, const QString& parte, const QString& extensao, const QDate& hoje) {
    return IncluiBarraFinal(pasta) + parte + hoje.toString(QStringLiteral("ddMMyy")) + QLatin1Char('.') + extensao;
}

QStringList ValoresOsmarin(TvdConnection& conexao, const TParametrosOsmarin& p, const std::function<void(int)>& passo) {
    const Mes m = mes(p.periodo);
    const auto posicao = [&](int n) {
        if (passo) passo(n);
    };
    TvdQuery q(&conexao), aux(&conexao);
    QString serie;
    try {
        serie = mrSQLFirebird.RetornaNumeroSerie(q);
    } catch (const std::exception&) {
        serie.clear();  // the line goes without it
    }

    posicao(1);
    QStringList indices;
    TmrSQLIndicesDesempenho::LeIndicesGerais(q, aux, m.inicio, m.fim, [&](TvdQuery& r) {
        r.First();
        // An empty result still adds seven blank fields, which keeps the line at 5 + 7 = 12
        // values.
        for (const char* c : kIndices) indices << (r.IsEmpty() ? QString() : texto(r.FieldByName(QString::fromLatin1(c))));
    });

    posicao(2);
    // The stock is generated for the month's last day before it is counted, with the same query
    // and date in both calls; the boars below follow the same order.
    TmrSQLEstoqueRebanho::GeraEstoqueMatrizesData(aux, m.fim);
    const int matrizes = TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesSituacao(aux, {}, m.fim, {});
    posicao(3);
    TmrSQLEstoqueRebanho::GeraEstoqueReprodutores(aux, m.fim);
    const int reprodutores = TmrSQLEstoqueRebanho::RetornaEstoqueReprodutores(aux, QStringLiteral("'A','D'"), m.fim, false);

    // The month is padded to two digits and the year stays as typed: "2024" and 3 give "2024-03".
    return QStringList{p.nomeCriador, serie, p.periodo.ano + QLatin1Char('-') + QStringLiteral("%1").arg(p.periodo.mes, 2, 10, QLatin1Char('0')),
                       QString::number(matrizes), QString::number(reprodutores)} +
           indices;
}

QString ExportaOsmarin(TvdConnection& conexao, const TParametrosOsmarin& p, const std::function<void(int)>& passo) {
    const QStringList valores = ValoresOsmarin(conexao, p, passo);
    if (passo) passo(4);
    const bool txt = p.tipo == TTipoArquivoOsmarin::Txt;
    const QString arquivo = NomeArquivoOsmarin(p.pasta, QStringLiteral("GERAL"), txt ? QStringLiteral("txt") : QStringLiteral("xls"),
                                               p.hoje.isValid() ? p.hoje : QDate::currentDate());
    // Each value gets its own cell here, so a breeder's name with a comma does not shift the
    // columns as it does in the text file.
    if (!txt) {
        // the same two rows as a spreadsheet of twelve columns
        QList<QStringList> linhas{CabecalhoOsmarin().split(QLatin1Char(',')), valores};
        GravaPlanilhaTextos(arquivo, linhas, 3);
        return arquivo;
    }
    // written whole beside the old file and moved over it: a failure leaves the day's file as it was
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    // The result of write needs no test of its own: QSaveFile remembers a write error and commit
    // then fails.
    f.write(CodificaWin1252(CabecalhoOsmarin() + QStringLiteral("\r\n") + valores.join(QLatin1Char(',')) + QStringLiteral("\r\n")));
    if (!f.commit()) throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    return arquivo;
}
