/*
 * Checks day intervals for overlap and turns configured ranges into nested IIF expressions. The
 * overlap rule exists twice, in memory and as SQL, and both forms must change together. For the
 * expressions, the ranges are read from evdConfigIntervalo in code order, one IIF is opened for a
 * range, and a shared closing step adds the fallback and the parentheses. The code and label
 * expressions are built side by side with identical tests, so they pick the same range.
 */
#include "core/sql/listas/Intervalos.h"
#include "core/text/Traduz.h"

#include "core/sql/listas/ConsultaLista.h"
#include "core/sql/listas/LiteraisLista.h"

#include <QSqlQuery>
#include <QVariant>

namespace ListaSQL {

// Both ends belong to the interval: 1-7 and 7-20 overlap because they share day 7, while 1-7 and
// 8-20 do not, since 8 <= 7 fails. The test presumes that a start is not after its end.
bool IntervalosSobrepoem(int inicio1, int fim1, int inicio2, int fim2) { return inicio2 <= fim1 && fim2 >= inicio1; }

bool IntervaloMorteLivre(const QList<TIntervaloMorte>& existentes, int codigoAlterado, int fase, int inicio, int fim) {
    for (const TIntervaloMorte& i : existentes) {
        // The interval being altered is skipped, or it would clash with its own stored days.
        if (i.fase != fase || (codigoAlterado != 0 && i.codigo == codigoAlterado)) continue;
        if (IntervalosSobrepoem(inicio, fim, i.diasInicial, i.diasFinal)) return false;
    }
    return true;
}

// The bounds cross over: the new end is compared with the stored start and the new start with the
// stored end. For 8 to 20 the text reads nuDiasInicial <= 20 AND nuDiasFinal >= 8.
QStringList SQLExisteIntervaloMorteSobreposto(const QString& intervalo, const QString& fase, int inicio, int fim) {
    // An interval meets another when it starts before the other ends and ends after the
    // other starts; testing only whether one of its ends falls inside the other would let
    // a wider interval swallow a narrower one.
    QStringList l{QStringLiteral(" SELECT  cdIntervaloMorte "), QStringLiteral(" FROM evdIntervaloMorte "), QStringLiteral(" WHERE "),
                  QStringLiteral(" (nuDiasInicial <= %1 AND nuDiasFinal >= %2)").arg(fim).arg(inicio)};
    // An empty or "0" code means a new interval, which has no row of its own to leave out.
    if (!intervalo.isEmpty() && intervalo != QLatin1String("0"))
        l << QStringLiteral(" AND cdIntervaloMorte <> ") + Codigo(intervalo);
    l << QStringLiteral(" AND cdFase = ") + Codigo(fase);
    return l;
}

bool ExisteIntervaloMorteSobreposto(TvdConnection& conexao, const QString& intervalo, const QString& fase, int inicio, int fim) {
    QSqlQuery q;
    // The query returns the clashing rows, so finding one means the answer is false.
    return !AbrePrimeira(conexao, SQLExisteIntervaloMorteSobreposto(intervalo, fase, inicio, fim), q);
}

QString MensagemIntervaloMorteSobreposto() { return QStringLiteral("Já existe intervalo cadastrado com os dias informados!"); }

// Fills the markers from left to right, so "%p a %p" with 8 and 20 becomes "8 a 20". Surplus
// values are dropped and surplus markers stay in the text.
static QString preencheP(QString modelo, const QStringList& valores) {
    for (const QString& v : valores) {
        const int i = modelo.indexOf(QStringLiteral("%p"));
        if (i < 0) break;
        modelo.replace(i, 2, v);
    }
    return modelo;
}

// Closes one parenthesis per range, because every IIF was left open in its else part: two ranges
// end in "))". With no ranges, the expressions are just the fallback code and label.
static void fecha(const QList<TFaixaIntervalo>& faixas, const QString& codigoSemFaixa, const QString& rotuloSemFaixa,
                  QString& exprCodigo, QString& exprRotulo) {
    exprRotulo += Texto(rotuloSemFaixa);
    exprCodigo += Codigo(codigoSemFaixa);
    const QString parenteses(faixas.size(), ')');
    exprRotulo += parenteses;
    exprCodigo += parenteses;
}

// When ranges overlap, the earlier one in the list wins, since its IIF is the outer one. Text
// already in the two output strings is kept in front.
void MontaSQLIntervalos(const QList<TFaixaIntervalo>& faixas, const QString& expressao, const QString& codigoSemFaixa,
                        const QString& rotuloSemFaixa, QString& exprCodigo, QString& exprRotulo) {
    for (const TFaixaIntervalo& f : faixas) {
        const QString teste =
            QStringLiteral("IIF(") + expressao + QStringLiteral(" between ") + Numero(f.inicial) + QStringLiteral(" AND ") + Numero(f.final_) + ',';
        exprRotulo += teste + Texto(f.descricao) + ',';
        exprCodigo += teste + Codigo(f.codigo) + ',';
    }
    fecha(faixas, codigoSemFaixa, rotuloSemFaixa, exprCodigo, exprRotulo);
}

void MontaSQLIntervalosResumido(const QList<TFaixaIntervalo>& faixas, const QString& expressao, QString& exprCodigo,
                                QString& exprRotulo) {
    for (int i = 0; i < faixas.size(); ++i) {
        const TFaixaIntervalo& f = faixas[i];
        // The bounds are written as the fields hold them; they must still be plain numbers.
        const QString a = QString::number(f.inicial, 'g', 15), b = QString::number(f.final_, 'g', 15);
        const QString teste = QStringLiteral("IIF(") + expressao + QStringLiteral(" between ") + a + QStringLiteral(" AND ") + b + ',';
        QString rotulo;
        // Position decides the label: 0-7, 8-14 and 15-99 become "<= 7", "8 a 14" and ">= 15", and
        // a single range takes the first form. Only the label is open-ended; the test above still
        // uses both bounds.
        if (i == 0) rotulo = preencheP(QStringLiteral("<= %p"), {f.textoFinal});
        else if (i == faixas.size() - 1) rotulo = preencheP(QStringLiteral(">= %p"), {f.textoInicial});
        else rotulo = preencheP(Traduz(QStringLiteral("%p a %p"), QStringLiteral("* FILTRO_DE_X_A_Y_RESUMIDO")), {f.textoInicial, f.textoFinal});
        exprRotulo += teste + Texto(rotulo) + ',';
        exprCodigo += teste + Codigo(f.codigo) + ',';
    }
    fecha(faixas, QStringLiteral("999"), QStringLiteral("Não Identificado"), exprCodigo, exprRotulo);
}

QStringList SQLConfigIntervalo(const QString& tipo) {
    return {QStringLiteral("SELECT * FROM evdConfigIntervalo"), QStringLiteral("WHERE tipo = ") + Texto(tipo),
            QStringLiteral("ORDER BY cdIntervalo")};
}

// The row order matters to the callers, as it sets the nesting of the IIFs and which range is
// labelled as first or last. The bound texts are made from the numbers, so 7.0 is shown as "7",
// and a NULL bound reads as 0.
QList<TFaixaIntervalo> LeFaixasIntervalo(TvdConnection& conexao, const QString& tipo) {
    QList<TFaixaIntervalo> faixas;
    QSqlQuery q = Abre(conexao, SQLConfigIntervalo(tipo));
    while (q.next()) {
        TFaixaIntervalo f;
        f.codigo = q.value(QStringLiteral("cdIntervalo")).toString();
        f.inicial = q.value(QStringLiteral("nuInicial")).toDouble();
        f.final_ = q.value(QStringLiteral("nuFinal")).toDouble();
        f.textoInicial = QString::number(f.inicial, 'g', 15);
        f.textoFinal = QString::number(f.final_, 'g', 15);
        f.descricao = q.value(QStringLiteral("descricao")).toString();
        faixas << f;
    }
    return faixas;
}

void GetSQLIntervalos(TvdConnection& conexao, const QString& tipo, const QString& codigoSemFaixa, const QString& rotuloSemFaixa,
                      QString& exprCodigo, QString& exprRotulo, const QString& expressao) {
    MontaSQLIntervalos(LeFaixasIntervalo(conexao, tipo), expressao, codigoSemFaixa, rotuloSemFaixa, exprCodigo, exprRotulo);
}

void GetSQLIntervalosResumido(TvdConnection& conexao, const QString& tipo, QString& exprCodigo, QString& exprRotulo,
                              const QString& expressao) {
    MontaSQLIntervalosResumido(LeFaixasIntervalo(conexao, tipo), expressao, exprCodigo, exprRotulo);
}

}  // namespace ListaSQL
