/*
 * Stores a numeric scale as numbered ranges, of which the user gives only the upper limits.
 * LeFinaisFaixas reads those limits back, ChecaFinaisFaixas tests them, and GravaFaixas expands
 * them through FaixasDosFinais and replaces the stored rows. GravaFaixas does not test the limits
 * itself, so the check has to come first. The same tipoNumero must be used throughout, since it
 * sets both the gap between ranges and the decimals shown.
 */
#include "ui/forms/ConfigIntervalos.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/SQLProduto.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"

namespace {
const QString kTabela = QStringLiteral("evdConfigIntervalo");

QString Numero(double v, int tipoNumero) { return FormataMascara(v, FormatoFaixas(tipoNumero)); }
}  // namespace

// The gap between one range's end and the next one's start, equal to the last decimal
// FormatoFaixas shows; change the two together.
double PassoFaixas(int tipoNumero) { return tipoNumero == 1 ? 0.1 : tipoNumero == 2 ? 0.01 : 1; }

QString FormatoFaixas(int tipoNumero) {
    return tipoNumero == 1 ? QStringLiteral("#,#0.0") : tipoNumero == 2 ? QStringLiteral("#,##0.00") : QStringLiteral("00");
}

// Leaves out range 6, the open top that FaixasDosFinais derives again. The list holds at most five
// limits, fewer if fewer rows are stored.
QList<double> LeFinaisFaixas(TvdConnection& conexao, const QString& tipo) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT nuFinal FROM evdConfigIntervalo WHERE tipo = ") + TextoSQL(tipo) +
                   QStringLiteral(" AND cdIntervalo <> 6 ORDER BY cdIntervalo");
    q.Open();
    QList<double> r;
    for (; !q.Eof() && r.size() < 5; q.Next()) r << q.Fields(0).AsFloat();
    return r;
}

// Stops at the first problem and returns the index of the limit to correct. A negative value means
// not filled in: {-1, 4} points to 0, while {5, 3} and {5, -1} both point to 1. Equal limits are
// refused too.
TChecagemFaixas ChecaFinaisFaixas(const QList<double>& finais, const QString& titulo, int tipoNumero) {
    const QString t = Traduz(titulo);
    for (qsizetype n = 1; n < finais.size(); ++n) {
        const double anterior = finais.at(n - 1);
        if (anterior < 0)
            return {false, QStringLiteral("Primeiramente, preencha a ") + t + QStringLiteral(" da faixa anterior "), int(n - 1)};
        if (!(finais.at(n) > anterior))
            return {false,
                    QStringLiteral("A ") + t + QStringLiteral(" deve ser superior a ") + t + QStringLiteral(" final da faixa anterior (") +
                        Numero(anterior, tipoNumero) + u')',
                    int(n)};
    }
    // Matters only for a single limit, which the loop does not visit.
    if (!finais.isEmpty() && finais.first() < 0) return {false, QStringLiteral("Primeiramente, preencha a ") + t + QStringLiteral(" da faixa anterior "), 0};
    return {};
}

// Limits {10, 20} with a step of 1 give range 1 from 0 to 10, range 2 from 11 to 20 and range 6
// from 21 to 1000. The top range has code 6 however many limits there are, so more than five would
// repeat that code.
QList<TFaixaIntervalo> FaixasDosFinais(const QList<double>& finais, int tipoNumero, const QString& sufixo) {
    QList<TFaixaIntervalo> r;
    const double passo = PassoFaixas(tipoNumero);
    const QString unidade = sufixo.isEmpty() ? QString() : u' ' + sufixo;
    for (qsizetype i = 0; i < finais.size(); ++i) {
        const double inicio = i == 0 ? 0 : finais.at(i - 1) + passo;
        const QString texto = i == 0 ? Traduz(QStringLiteral("Abaixo de")) + u' ' + Numero(finais.at(i), tipoNumero)
                                     : QStringLiteral("De ") + Numero(inicio, tipoNumero) + QStringLiteral(" a ") + Numero(finais.at(i), tipoNumero);
        r.append({int(i + 1), inicio, finais.at(i), texto + unidade});
    }
    const double topo = finais.isEmpty() ? 0 : finais.last() + passo;
    r.append({6, topo, 1000, Traduz(QStringLiteral("Acima de")) + u' ' + Numero(topo, tipoNumero) + unidade});
    return r;
}

void GravaFaixas(TvdConnection& conexao, const QString& tipo, const QList<double>& finais, int tipoNumero, const QString& sufixo) {
    // The deletion and the new rows share this transaction, so the old ranges are not given up
    // until the whole new set is written.
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    RetornaSQLProduto().SQLDelete(q, kTabela, {{QStringLiteral("tipo"), TextoSQL(tipo)}});
    for (const TFaixaIntervalo& f : FaixasDosFinais(finais, tipoNumero, sufixo))
        RetornaSQLProduto().SQLInsert(q, kTabela,
                                      {{QStringLiteral("tipo"), TextoSQL(tipo)},
                                       {QStringLiteral("cdIntervalo"), QString::number(f.cdIntervalo)},
                                       {QStringLiteral("nuInicial"), NumeroSQL(f.inicial, 5)},
                                       {QStringLiteral("nuFinal"), NumeroSQL(f.final, 5)},
                                       {QStringLiteral("descricao"), TextoSQL(f.descricao)}});
    escopo.Commit();
}
