/*
 * Connects the financial report templates to the choices made in the window. Labels are filled at
 * once, while the handlers registered by name run later, as the report prints. The handlers
 * capture copies of the choices, so the events structure need not outlive the binding call. Band
 * handlers decide visibility, text handlers format amounts and set their colour, and the others
 * set captions and backgrounds. The filter line is built separately and comes back in through the
 * `filtro` field.
 */
#include "customers/ulmbrook/UlmbrookRelFinanceiro.h"

#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "reportengine/Relatorio.h"

#include <QColor>
#include <cmath>

namespace {

const QString kMascaraValor = QStringLiteral("#,##0.00");

// The sign is taken from the unrounded value, so -0.001 also gets parentheses although the mask
// shows two decimals. `negativo` is set on both outcomes, and the callers use it to choose the
// font colour.
QString emParenteses(double valor, bool& negativo) {
    negativo = valor < 0;
    const QString t = FormataMascara(std::fabs(valor), kMascaraValor);
    return negativo ? QLatin1Char('(') + t + QLatin1Char(')') : t;
}

// "S" in the current row's column.
bool marcado(const TBandaImpressa& b, const QString& dados, const char* coluna) {
    return b.contexto.ValorCorrente(dados, QString::fromLatin1(coluna)).toString().trimmed() == QLatin1String("S");
}

void preencheRotulos(TRelatorio& r, const TEventosRelFinanceiroUlmbrook& e) {
    const auto rotulo = [&r](const char* nome, const QString& texto) {
        // A template without one of these labels is accepted: the missing component is skipped.
        if (TComponenteModelo* c = r.Modelo().Componente(QString::fromLatin1(nome))) c->texto = texto;
    };
    rotulo("Titulo", e.titulo);
    rotulo("Periodo", e.periodo);
    rotulo("lbEntidade", e.entidade);
}

}  // namespace

QString LinhaFiltroResultadoUlmbrook(const TFiltroResultadoUlmbrook& f) {
    static const char* const periodos[] = {"Mensal", "Bimestral", "Trimestral"};
    QString t = QStringLiteral("Ano: ") + f.ano;
    // The range test protects the array index; 3 and any value outside 0 to 2 read as "Semestral".
    t += QStringLiteral(" || Período: ") +
         (f.periodo >= 0 && f.periodo < 3 ? QString::fromLatin1(periodos[f.periodo]) : QStringLiteral("Semestral"));
    t += f.tipo == 0 ? QStringLiteral(" || Tipo de relatório: Analítico") : QStringLiteral(" || Tipo de relatório: Sintético");
    if (f.conversao == 1) t += QStringLiteral(" || Ajustado à ") + f.textoConversao + QStringLiteral(" kg");
    else if (f.conversao == 2) t += QStringLiteral(" || Ajustado à Leitões Produzidos Creche");
    const QString prefixo = t.count(QLatin1Char(':')) > 1 ? TraduzSemAtalho(QStringLiteral("FILTROS")) : TraduzSemAtalho(QStringLiteral("FILTRO"));
    return prefixo + QStringLiteral(":    ") + t;
}

QString TextoValorContaUlmbrook(const QString& texto, double valor, bool& negativo) {
    // Cleared before the early return, so a dash prints in black. The dash depends on the text,
    // not on `valor`: a text of "0,00" goes on to be formatted as a number.
    negativo = false;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) return QStringLiteral(" - ");
    return emParenteses(valor, negativo);
}

void LigaEventosRelFinanceiroUlmbrook(TRelatorio& r, const TEventosRelFinanceiroUlmbrook& e) {
    preencheRotulos(r, e);
    const QString dados = r.Modelo().dados;
    // The three bands follow flags held by the current row. A subtotal row of the economic result
    // carries S, N and N for topic, subtopic and detail, so of these bands just the first prints.
    r.RegistraEventoBanda(QStringLiteral("ppGroupHeaderBand1BeforePrint"),
                          [dados](TBandaImpressa& b) { b.visivel = marcado(b, dados, "flImprimeTopico"); });
    r.RegistraEventoBanda(QStringLiteral("ppGroupHeaderBand2BeforePrint"),
                          [dados](TBandaImpressa& b) { b.visivel = marcado(b, dados, "flImprimeSubTopico"); });
    r.RegistraEventoBanda(QStringLiteral("ppDetailBand1BeforePrint"),
                          [dados](TBandaImpressa& b) { b.visivel = marcado(b, dados, "flImprimeDetalhe"); });
    r.RegistraEvento(QStringLiteral("ppShape1Print"), [](TComponenteImpresso& c) {
        c.corFundo = c.Valor(QStringLiteral("flImprimeColorido")).toString().trimmed() == QLatin1String("S") ? QColor(0xF0, 0xF0, 0xF0)
                                                                                                            : QColor(Qt::white);
    });
    // The incoming text decides between dash and amount, while the number and its sign come from
    // the field behind the component.
    r.RegistraEventoTexto(QStringLiteral("eventoGetTextoConta"), [](TComponenteImpresso& c, QString& t) {
        bool negativo = false;
        t = TextoValorContaUlmbrook(t, c.Valor(c.modelo.campo).toDouble(), negativo);
        c.corFonte = negativo ? QColor(Qt::red) : QColor(Qt::black);
    });
    r.RegistraEventoTexto(QStringLiteral("eventoGetTextoColorAbaixo"), [](TComponenteImpresso& c, QString& t) {
        const QVariant v = c.Valor(c.modelo.campo);
        // Unlike the account handler, this one prints no dash: a null or non-numeric field keeps
        // the text and colour it already has. canConvert looks at the type alone, so a string such
        // as "abc" gets past it and is stopped by `ok`.
        if (v.isNull() || !v.canConvert<double>()) return;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) return;
        bool negativo = false;
        t = emParenteses(d, negativo);
        c.corFonte = negativo ? QColor(Qt::red) : QColor(Qt::black);
    });
    const bool conta = e.contaEscolhida;
    // A listing of one account hides the bands that name this handler.
    r.RegistraEventoBanda(QStringLiteral("eventoEscondeBandBeforePrint"), [conta](TBandaImpressa& b) { b.visivel = !conta; });
    const QString filtro = e.filtro;
    r.RegistraEvento(QStringLiteral("pplFiltroPrint"), [filtro](TComponenteImpresso& c) { c.texto = filtro; });
    const bool convertido = e.convertido;
    r.RegistraEvento(QStringLiteral("ppLabel23Print"), [convertido](TComponenteImpresso& c) {
        c.texto = convertido ? QStringLiteral("VL. Pond.") : QStringLiteral("TOTAL");
    });
    // These two names are bound to handlers that change nothing, so their components print what
    // they already hold.
    r.RegistraEventoTexto(QStringLiteral("ppDBText1GetText"), [](TComponenteImpresso&, QString&) {});
    r.RegistraEvento(QStringLiteral("eventoGetTituloRelatorio"), [](TComponenteImpresso&) {});
}

void LigaEventosFiltroRelFinanceiroUlmbrook(TRelatorio& r, const TEventosRelFinanceiroUlmbrook& e) {
    preencheRotulos(r, e);
    // Any letter other than 'R', the default 'D' included, gives the expense captions.
    const bool receitas = e.tipoConta == QLatin1Char('R');
    r.RegistraEvento(QStringLiteral("TituloPrint"), [receitas](TComponenteImpresso& c) {
        c.texto = Traduz(receitas ? QStringLiteral("Receitas") : QStringLiteral("Despesas"));
    });
    r.RegistraEvento(QStringLiteral("ppLabel7Print"), [receitas](TComponenteImpresso& c) {
        c.texto = Traduz(receitas ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor"));
    });
    // imported entries carry the mark
    r.RegistraEvento(QStringLiteral("pplbAsteriscoPrint"), [](TComponenteImpresso& c) {
        c.visivel = c.Valor(QStringLiteral("flImportaUlmbrook")).toString().trimmed() == QLatin1String("S");
    });
}
