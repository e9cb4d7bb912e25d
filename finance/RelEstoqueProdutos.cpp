/*
 * Prepares a loaded stock report template for printing. Titles, period and hidden cost columns are
 * written straight into the template's components, while whatever depends on the printed row or on
 * the finished text is left to callbacks registered on the report by name.
 * AntesDeImprimirRelEstoqueProdutos does both from one settings struct, and the small text
 * functions hold the rules for decimals, parentheses and averages that the callbacks apply. The
 * callbacks may run after that function has returned, so they keep copies of the settings, not
 * references to the struct.
 */
#include "finance/RelEstoqueProdutos.h"

#include "core/herd/DataRelatorio.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdRelBase2002.h"

// With casas 2 the repeated '0' gives "#,0.00"; zero or a negative count gives "#,0" without a
// decimal point.
QString FormatoCasasRelAlmoxarifado(int casas) {
    return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,0");
}

// Writes saida on every call, so the caller can choose the colour from it. With tipo "0 " the text
// " 12" becomes "(12)"; with another tipo the text comes back untouched, spaces included.
QString TextoQuantidadeAcerto(const QString& texto, const QString& tipo, bool& saida) {
    saida = tipo.trimmed() == QLatin1String("0");
    return saida ? QLatin1Char('(') + texto.trimmed() + QLatin1Char(')') : texto;
}

QString TextoValorUnitarioMedio(double total, double quantidade) {
    if (quantidade == 0) return {};
    return FormataMascara(total / quantidade, QStringLiteral("#,##0.00"));
}

namespace {

// Walks all the rows of the set. A column that is not there sums to 0, which as a quantity makes
// TextoValorUnitarioMedio return an empty text.
double somaColuna(const IConjuntoDados& d, const QString& coluna) {
    const int c = d.IndiceColuna(coluna);
    if (c < 0) return 0;
    double s = 0;
    for (int i = 0; i < d.NumLinhas(); ++i) s += d.Valor(i, c).toDouble();
    return s;
}

}  // namespace

void AntesDeImprimirRelEstoqueProdutos(TRelatorio& r, const TAjusteRelEstoqueProdutos& a) {
    TModeloRelatorio& m = r.Modelo();
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Titulo"))) c->texto = Traduz(a.titulo);
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Periodo"))) c->texto = a.periodo;
    const auto cor = a.cor;
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Total"))) {
        // An event name already given by the template is kept, so the handler is bound under the
        // name the component will call; the fixed name only serves a component without one.
        if (c->aoObterTexto.isEmpty()) c->aoObterTexto = QStringLiteral("TotalGetText");
        r.RegistraEventoTexto(c->aoObterTexto, [cor](TComponenteImpresso& i, QString& t) {
            // The sign is looked for anywhere in the formatted text, so a minus after a currency
            // symbol also counts as negative.
            i.corFonte = cor(t.contains(QLatin1Char('-')) ? QColor(Qt::red) : QColor(Qt::black));
        });
    }
    // the average unit value of the listed rows: the sum of the totals over the sum of the quantities
    TComponenteModelo* qt = m.Componente(QStringLiteral("SomaQuantidade"));
    TComponenteModelo* unitario = m.Componente(QStringLiteral("SomaValorUnitario"));
    TComponenteModelo* total = m.Componente(QStringLiteral("SomaValorTotal"));
    if (qt && unitario && total) {
        if (unitario->aoImprimir.isEmpty()) unitario->aoImprimir = QStringLiteral("SomaValorUnitarioPrint");
        TRelatorio* rel = &r;
        // The columns come from the two sum components, so the average follows the fields the
        // template itself adds up. Rows of 10 units for 100 and 30 units for 180 give 280 / 40 =
        // 7.00, not the 8.00 that averaging the unit values 10 and 6 would give.
        const QString colunaQt = qt->campo, colunaTotal = total->campo;
        r.RegistraEvento(unitario->aoImprimir, [rel, colunaQt, colunaTotal](TComponenteImpresso& i) {
            // The data is fetched when the component prints, through the report pointer, so the
            // report must outlive this handler.
            const auto dados = rel->DadosPrincipais();
            i.texto = dados ? TextoValorUnitarioMedio(somaColuna(*dados, colunaTotal), somaColuna(*dados, colunaQt)) : QString();
        });
    }
    if (a.ocultaCustos)
        TfvdRel2ListBase2002::MostraComponentesRelatorio(
            m,
            {QStringLiteral("ppLBCustoUnit"), QStringLiteral("ppLBCustoTotal"), QStringLiteral("ppDBCustoUnit"), QStringLiteral("ppDBCustoTotal"),
             QStringLiteral("ppDBCalcCustoTotal"), QStringLiteral("ppDBCalcCustoTotal2")},
            false);

    const QString tituloCallback = a.tituloCallback, colunaEntidade = a.colunaEntidade, periodo = a.periodo;
    r.RegistraEvento(QStringLiteral("eventoGetTituloRelatorio"), [tituloCallback](TComponenteImpresso& c) {
        if (!tituloCallback.isEmpty()) c.texto = tituloCallback;
    });
    r.RegistraEvento(QStringLiteral("eventoGetColunaEntidade"), [colunaEntidade](TComponenteImpresso& c) {
        if (!colunaEntidade.isEmpty()) c.texto = colunaEntidade;
    });
    r.RegistraEvento(QStringLiteral("eventoGetPeriodoRelatorio"), [periodo](TComponenteImpresso& c) { c.texto = periodo; });
    // Builds one handler for each decimals column. The column name is copied into the handler as a
    // QString, and the number of places is read again from each row, so neighbouring rows can
    // print with different decimals.
    const auto casas = [](const char* coluna) {
        return [coluna = QString::fromLatin1(coluna)](TComponenteImpresso& c) {
            if (c.modelo.campo.isEmpty()) return;  // not bound to a field: no format
            const QVariant v = c.Valor(c.modelo.campo);
            if (v.isNull()) {
                c.texto.clear();
                return;
            }
            c.texto = FormataMascara(v.toDouble(), FormatoCasasRelAlmoxarifado(c.Valor(coluna).toInt()));
        };
    };
    r.RegistraEvento(QStringLiteral("getFormatacaoCampoEstoqueRelMovimentacao"), casas("nuCasasDecimaisEstoque"));
    r.RegistraEvento(QStringLiteral("getFormatacaoCampoCustoRelMovimentacao"), casas("nuCasasDecimaisCusto"));
    r.RegistraEvento(QStringLiteral("getFormatacaoCampoSaldoRelMovimentacao"), casas("nuCasasDecimaisSaldo"));
    if (!a.eventoQuantidadeAcerto.isEmpty()) {
        const bool comSinal = a.quantidadeComSinal;
        r.RegistraEventoTexto(a.eventoQuantidadeAcerto, [cor, comSinal](TComponenteImpresso& c, QString& t) {
            bool saida = false;
            QString texto = t;
            if (comSinal) {
                // the exit is shown by its parentheses, not by a sign
                texto = texto.trimmed();
                // The minus has to go before the parentheses are added: "-5" with type "0" becomes
                // "5" and then "(5)", where otherwise it would print as "(-5)".
                if (texto.startsWith(QLatin1Char('-'))) texto.remove(0, 1);
            }
            t = TextoQuantidadeAcerto(texto, c.Valor(QStringLiteral("flTipoLancamento")).toString(), saida);
            c.corFonte = cor(saida ? QColor(Qt::red) : QColor(Qt::black));
        });
    }
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                          [](TComponenteImpresso& c, QString& t) { t = FormataDataCalendarioRelatorio(t, c.Nome()); });
}
