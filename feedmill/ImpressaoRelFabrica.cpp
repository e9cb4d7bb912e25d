/*
 * Prepares a mill report for printing: it registers handlers under the names the templates use,
 * then changes captions and handler bindings in the report's model. Many handlers work on text
 * already formatted, which LeNumeroFabrica reads back as a number and FormataMascara writes again
 * with the mill's masks. The model must be loaded before PreparaImpressaoFabrica runs, since
 * components are looked up by name and absent ones are skipped. Handlers run after that call has
 * returned, so they capture masks and settings by value. The other functions supply the blank
 * forms' captions, the number of copies, batch quantities and the message for a refused tracing.
 */
#include "feedmill/ImpressaoRelFabrica.h"

#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/FormulaFabrica.h"
#include "reportengine/Relatorio.h"

#include <QDate>

namespace {

// Components that PreparaImpressaoFabrica binds to the quantity format. A template may contain
// only some of them, and a name not listed here keeps the handler its template gave it.
const QStringList kCamposQuantidade = {
    QStringLiteral("dbQuantidade"),          QStringLiteral("dbPercQuantidade"),       QStringLiteral("dbPercQuantidadeTotal"),
    QStringLiteral("dbSomaPercQuantidade"),  QStringLiteral("dbSomaPercQuantidadeTotal"), QStringLiteral("dbQuantidadeNecessaria"),
    QStringLiteral("dbQuantidadeConsumoEsperado"), QStringLiteral("dbQuantidadeEstoque"), QStringLiteral("dbQuantidadeEstoqueMinimo"),
    QStringLiteral("dbQuantidadeConsumoDiario"), QStringLiteral("SomaQuantidade"),    QStringLiteral("SomaQuantidadeGeral")};
// The same for the value format; the percentages of value in this list take the value mask too.
const QStringList kCamposValor = {
    QStringLiteral("dbvlCustoUnitario"), QStringLiteral("dbvlCustoTotal"),   QStringLiteral("dbValorUnitario"),
    QStringLiteral("dbValorTotal"),      QStringLiteral("dbPercValor"),      QStringLiteral("dbPercValorTotal"),
    QStringLiteral("dbSomaPercValorTotal"), QStringLiteral("dbvlUltima"),    QStringLiteral("dbvlPenultima"),
    QStringLiteral("dbvlAntePenultima"), QStringLiteral("SomaCustoUnitario"), QStringLiteral("SomaCustoTotal"),
    QStringLiteral("SomaValorTotal"),    QStringLiteral("SomaCustoTotalGeral")};

bool SoCaracteresNumericos(const QString& t) {
    for (const QChar c : t)
        if (!c.isDigit() && !QStringLiteral("()+,-.").contains(c)) return false;
    return true;
}

double Numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

std::optional<double> LeNumeroFabrica(const QString& texto) {
    QString t = texto.trimmed();
    if (!SoCaracteresNumericos(t)) return std::nullopt;
    // The thousands dots must go before the comma becomes a dot: "(1.234,50)" turns into "1234,50"
    // and then 1234.50. The text has to use the decimal comma, as "12.5" would read as 125.
    // Parentheses are dropped without changing the sign.
    t.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // Blank text and "()" count as zero, so a blank component is printed as a formatted zero.
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Reached by text made of permitted characters that is still no number, such as "-" or "1-2".
    if (!ok) return std::nullopt;
    return v;
}

QString FormataTextoNumericoFabrica(const QString& texto, const QString& mascara) {
    const QString t = texto.trimmed();
    const std::optional<double> v = LeNumeroFabrica(t);
    // Returns the text as it came, spaces included, so dates, dashes and words pass through a
    // numeric handler unchanged.
    if (!v) return texto;
    // Remembered here because LeNumeroFabrica discards the parentheses; they are put back around
    // the formatted number.
    const bool parenteses = t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    const QString r = FormataMascara(*v, mascara);
    return parenteses ? QLatin1Char('(') + r + QLatin1Char(')') : r;
}

QString TextoMediaUnitariaFabrica(double total, double quantidade) {
    return FormataMascara(quantidade == 0 ? 0.0 : total / quantidade, MascaraValorFabrica());
}

double QuantidadeNaBatida(double batida, double quantidade, double pesoTotal) {
    // The item's share of the formula scaled to the batch: 30 in a formula of 1000 gives 15 for a
    // batch of 500.
    return pesoTotal == 0 ? 0.0 : batida * quantidade / pesoTotal;
}

QString MensagemRastreioRecusado(const QString& mensagem) {
    // Character 12, the form feed, delimits the part meant for the user. The text between the
    // first and the last one is kept, and a message without any gives an empty result. With a
    // single one the length below is -1, which mid takes as everything to the end.
    const int primeiro = int(mensagem.indexOf(QChar(12))), ultimo = int(mensagem.lastIndexOf(QChar(12)));
    if (primeiro < 0) return {};
    return Traduz(QStringLiteral("Não é possível exibir o relatório pois:")) + QStringLiteral("\r\n") +
           mensagem.mid(primeiro + 1, ultimo - primeiro - 1);
}

TFormularioEmBranco FormularioEmBranco(int id) {
    const QString compra = QStringLiteral("Compra"), venda = QStringLiteral("Venda"), producao = QStringLiteral("Produção");
    const QString ingrediente = QStringLiteral("Ingrediente"), nucleo = QStringLiteral("Núcleo"), racao = QStringLiteral("Ração");
    const QString compraVenda = QStringLiteral("fabFormularioCompraVenda.rtm"), modeloProducao = QStringLiteral("fabFormularioProducao.rtm");
    // Compares palavra with the Portuguese word, so the words must reach it untranslated;
    // PreparaImpressaoFabrica translates the captions later. A purchase of ration gives "Compra de
    // Ração" with "Fornecedor", and the other words give "Cliente".
    const auto forma = [](const QString& palavra, const QString& item, const QString& modelo) {
        return TFormularioEmBranco{palavra + QStringLiteral(" de ") + item,
                                   palavra == QLatin1String("Compra") ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"), item, modelo};
    };
    switch (id) {
        case 71: return forma(compra, ingrediente, compraVenda);
        case 72: return forma(compra, racao, compraVenda);
        case 73: return forma(producao, nucleo, modeloProducao);
        case 74: return forma(producao, racao, modeloProducao);
        case 75: return forma(venda, ingrediente, compraVenda);
        case 76: return forma(venda, nucleo, compraVenda);
        case 77: return forma(venda, racao, compraVenda);
        case 78: return {QStringLiteral("Ticket produção"), {}, {}, QStringLiteral("fabFormularioTicketProducao.rtm")};
        default: return {};
    }
}

int CopiasFormulario(int opcao, int especificado) {
    switch (opcao) {
        case 1: return 5;
        case 2: return 10;
        // Only the typed number needs limits: 0 prints 1 copy and 250 prints 100.
        case 3: return qBound(1, especificado, 100);
        default: return 1;
    }
}

void PreparaImpressaoFabrica(TRelatorio& r, const TImpressaoFabrica& imp) {
    TModeloRelatorio& m = r.Modelo();
    // Read once and copied into the handlers, so one print uses the same masks throughout.
    const QString mq = MascaraQuantidadeFabrica(), mv = MascaraValorFabrica();

    r.RegistraEventoTexto(QStringLiteral("FormatarQuantidadeGetText"),
                          [mq](TComponenteImpresso&, QString& t) { t = FormataTextoNumericoFabrica(t, mq); });
    r.RegistraEventoTexto(QStringLiteral("FormatarValorGetText"),
                          [mv](TComponenteImpresso&, QString& t) { t = FormataTextoNumericoFabrica(t, mv); });
    // This handler and the next read the data field instead of the component's text, and print a
    // dash for zero. NULL also gives the dash, because Numero turns it into 0.
    r.RegistraEventoTexto(QStringLiteral("quantidadeGetText"), [mq](TComponenteImpresso& c, QString& t) {
        const double v = Numero(c.Valor(QStringLiteral("Quantidade")));
        t = v == 0 ? QStringLiteral("-") : FormataMascara(v, mq);
    });
    r.RegistraEventoTexto(QStringLiteral("vlunitarioGetText"), [mv](TComponenteImpresso& c, QString& t) {
        const double v = Numero(c.Valor(QStringLiteral("vlUnitario")));
        t = v == 0 ? QStringLiteral("-") : FormataMascara(v, mv);
    });
    r.RegistraEventoTexto(QStringLiteral("eventoGetTipoProduto"), [](TComponenteImpresso&, QString& t) {
        const QString l = t.trimmed();
        // Codes other than these three stay as they are.
        if (l == QLatin1String("I")) t = Traduz(QStringLiteral("Ingrediente"));
        else if (l == QLatin1String("N")) t = Traduz(QStringLiteral("Núcleo"));
        else if (l == QLatin1String("R")) t = Traduz(QStringLiteral("Ração"));
    });
    r.RegistraEventoTexto(QStringLiteral("eventoAjustaDataInicial"), [](TComponenteImpresso&, QString& t) {
        if (t.trimmed() == QLatin1String("01/01/1900")) t = QStringLiteral("-");
    });
    r.RegistraEventoTexto(QStringLiteral("ppLabel14GetText"), [](TComponenteImpresso&, QString& t) { t = Traduz(QStringLiteral("Ingrediente:")); });
    r.RegistraEventoTexto(QStringLiteral("eventoLegendaRelAcertoEstoqueFabricaRacao1"), [](TComponenteImpresso&, QString& t) {
        t = Traduz(t, QStringLiteral("msg_LegendaRelAcertoEstoqueFabricaRacao1"));
    });
    r.RegistraEvento(QStringLiteral("TotalPrint"), [](TComponenteImpresso& c) {
        // Both colours are assigned, so the template's own font colour never applies here. Zero
        // and NULL print in black.
        c.corFonte = Numero(c.Valor(QStringLiteral("qtEstoqueAtual"))) >= 0 ? QColor(Qt::black) : QColor(Qt::red);
    });
    r.RegistraEventoBanda(QStringLiteral("ppSummaryBand1BeforePrint"), [unica = imp.notaUnica](TBandaImpressa& b) { b.visivel = !unica; });
    r.RegistraEventoTexto(QStringLiteral("PercAcrescimoQuebraGetText"), [](TComponenteImpresso& c, QString& t) {
        // Reads the text of another component, so the sums must have been produced before this
        // percentage. Text that is not a number counts as 0.
        const auto parcela = [&c](const char* nome) { return LeNumeroFabrica(c.contexto.TextoComponente(QLatin1String(nome))).value_or(0.0); };
        const double base = parcela("SomaQtVenda") + parcela("SomaQtProdR") + parcela("SomaQtConsumo") + parcela("SomaQtProdN");
        // One handler serves two components, told apart by name: SomaPercAcrescimo uses the
        // entries and any other the exits. An adjustment of 50 over a base of 2000 gives 2.5
        // percent.
        const double acerto = parcela(c.Nome().compare(QLatin1String("SomaPercAcrescimo"), Qt::CaseInsensitive) == 0 ? "SomaAcertoEnt" : "SomaAcertoSai");
        t = base > 0 ? FormataMascara(acerto * 100 / base, QStringLiteral("#,##0.00")) : QStringLiteral(" -   ");
    });
    // the batch columns: the nucleus sheet scales its ingredient lines, the ration sheet its formula lines
    const QString colunaBatida = imp.id == 51 ? QStringLiteral("qtIngrediente") : QStringLiteral("qtFormula");
    for (int n = 1; n <= 3; ++n) {
        // n and the batch weight are copied into each handler, since the loop variable is gone
        // when they run. Batch 1 is at index 0.
        r.RegistraEventoTexto(QStringLiteral("Batida%1GetText").arg(n), [n, mq, colunaBatida, b = imp.batidas[n - 1]](TComponenteImpresso& c, QString& t) {
            // Without a batch weight, columns 2 and 3 print blank, while the first keeps the text
            // it came with.
            if (!b) {
                if (n > 1) t.clear();
                return;
            }
            // The name's prefix decides the content: the sum line shows the batch weight itself,
            // the item lines their share of it. A component with neither prefix only has its own
            // text formatted below.
            if (c.Nome().startsWith(QLatin1String("ppLsumBatida"), Qt::CaseInsensitive))
                t = FormataMascara(*b, mq);
            else if (c.Nome().startsWith(QLatin1String("ppLBatida"), Qt::CaseInsensitive))
                t = FormataMascara(QuantidadeNaBatida(*b, Numero(c.Valor(colunaBatida)), Numero(c.Valor(QStringLiteral("qtPesoTotal")))), mq);
            t = FormataTextoNumericoFabrica(t, mq);
        });
    }
    r.RegistraEventoTexto(QStringLiteral("LabelEntidadeGetText"), [titulo = imp.titulo, dois = imp.entidadeComDoisPontos](TComponenteImpresso&, QString& t) {
        // The sale is recognised by the word in the title, in upper or lower case, not by the id.
        // The title must therefore arrive in Portuguese; with other titles the template's text
        // stays.
        if (titulo.toUpper().contains(QStringLiteral("VENDA"))) t = Traduz(QStringLiteral("Comprador")) + (dois ? QStringLiteral(":") : QString());
    });
    // the unit average of the summary, from the totals printed before it
    const auto media = [](const char* total) {
        // The handler keeps only the pointer, so total must be a string literal or something else
        // that lives as long as the report.
        return [total](TComponenteImpresso& c, QString& t) {
            const double q = LeNumeroFabrica(c.contexto.TextoComponente(QStringLiteral("SomaQuantidade"))).value_or(0.0);
            const double v = LeNumeroFabrica(c.contexto.TextoComponente(QLatin1String(total))).value_or(0.0);
            t = TextoMediaUnitariaFabrica(v, q);
        };
    };
    r.RegistraEventoTexto(QStringLiteral("MediaCustoUnitarioGetText"), media("SomaCustoTotal"));
    r.RegistraEventoTexto(QStringLiteral("MediaValorUnitarioGetText"), media("SomaValorTotal"));

    // An empty title leaves the template's own. The next two captions have no such check and are
    // replaced whenever their component exists.
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Titulo")); c && !imp.titulo.isEmpty()) c->texto = Traduz(imp.titulo);
    if (TComponenteModelo* c = m.Componente(QStringLiteral("LClienteOuFornecedor"))) c->texto = Traduz(imp.parte);
    if (TComponenteModelo* c = m.Componente(QStringLiteral("LTipoItem"))) c->texto = Traduz(imp.tipoItem);
    if (TComponenteModelo* c = m.Componente(QStringLiteral("Periodo"))) {
        c->texto = imp.periodo;
        c->fonte.tamanho = 8;
        // This changes the model itself, so preparing the same model twice moves the line twice:
        // 10.4 becomes 8, then 6.
        c->topo = qRound(c->topo) - 2;
    }
    // Replaces whatever handler the template had set. It has to run before the step for id 5
    // below, which removes handlers again.
    for (const QString& n : kCamposQuantidade)
        if (TComponenteModelo* c = m.Componente(n)) c->aoObterTexto = QStringLiteral("FormatarQuantidadeGetText");
    for (const QString& n : kCamposValor)
        if (TComponenteModelo* c = m.Componente(n)) c->aoObterTexto = QStringLiteral("FormatarValorGetText");
    // The averages are computed from the printed totals, so a label is bound only if the template
    // has both the quantity sum and the matching total. Otherwise it keeps its own text.
    if (m.Componente(QStringLiteral("SomaQuantidade"))) {
        if (TComponenteModelo* c = m.Componente(QStringLiteral("lbCustoUnitario")); c && m.Componente(QStringLiteral("SomaCustoTotal")))
            c->aoObterTexto = QStringLiteral("MediaCustoUnitarioGetText");
        if (TComponenteModelo* c = m.Componente(QStringLiteral("lbValorUnitario")); c && m.Componente(QStringLiteral("SomaValorTotal")))
            c->aoObterTexto = QStringLiteral("MediaValorUnitarioGetText");
    }
    if (TComponenteModelo* c = m.Componente(QStringLiteral("LabelEntidade"))) c->aoObterTexto = QStringLiteral("LabelEntidadeGetText");
    // In this report these components print their text without a handler. The names are tried in
    // order and the first one absent from the template ends the loop.
    if (imp.id == 5)
        for (const char* n : {"lbNomeVacina", "lbdbEstoque", "lbdbEstMinimo", "lbdbCusto", "Total"}) {
            TComponenteModelo* c = m.Componente(QLatin1String(n));
            if (!c) break;
            c->aoObterTexto.clear();
        }
    if (imp.id == 14)
        if (TComponenteModelo* c = m.Componente(QStringLiteral("ppLabelValor"))) c->texto.clear();
    // Unlike the captions above, this translates the text already in the template, not a value
    // from imp.
    if (imp.id == 16)
        if (TComponenteModelo* c = m.Componente(QStringLiteral("FlbnmFuncionario"))) c->texto = Traduz(c->texto);
}
