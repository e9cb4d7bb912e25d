/*
 * Fetches the rows of the finance reports and binds the callbacks that shape their texts, colours
 * and visibility. Most callbacks work on one text or row alone, but the two about pig weight
 * cooperate through a shared TMarcasRelMovFinanceira: handlers on the rows raise a mark, and the
 * handlers of the note and the header read it when they print. That makes the printing order
 * matter, since a mark raised later does not change a component already printed.
 */
#include "finance/RelMovFinanceira.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdRelBase2002.h"

#include <QSqlQuery>

// The query object serves only to build the statement: its SQL lines are joined and run on the
// connection, and the rows come from that second query. No parameter is bound here, so the text
// must already hold its values. The two overdue flags are passed in the opposite order to their
// declaration in the struct; both are bool, so the compiler would not notice a swap.
std::shared_ptr<const IConjuntoDados> ConsultaRelMovFinanceira(TvdConnection& conexao, const TParametrosRelMovFinanceira& p) {
    TvdQuery q(&conexao);
    mrSQLFirebird.SelectRelMovFinanceira(q, p.conta, p.inicio, p.fim, p.entidade, p.tipo, p.abertasAtrasadas, p.abertasNaoAtrasadas,
                                         p.quitadas, p.incluiNota, p.precoKg, p.ordem);
    QSqlQuery linhas = conexao.Executa(q.SQL().join(QLatin1Char('\n')));
    return ConjuntoDaConsulta(linhas);
}

// Any type other than "E", an empty one included, is titled as payable.
QString TituloContasRelatorio(const QString& tipo) {
    return Traduz(tipo == QLatin1String("E") ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar"));
}

// Takes its own copy to edit. One leading minus is removed after trimming, so " -5,00" gives
// "5,00"; a minus elsewhere stays.
QString SemSinalRelatorio(QString texto) {
    texto = texto.trimmed();
    if (texto.startsWith(QLatin1Char('-'))) texto.remove(0, 1);
    return texto;
}

// Sets negativo on every call. "-120,00" gives "(120,00)" and true; "120,00" comes back trimmed,
// with false.
QString TextoTotalGeral(const QString& texto, bool& negativo) {
    const QString t = texto.trimmed();
    negativo = t.startsWith(QLatin1Char('-'));
    return negativo ? QLatin1Char('(') + t.mid(1) + QLatin1Char(')') : t;
}

void LigaEventosRelMovFinanceira(TRelatorio& r, const TEventosRelMovFinanceira& e) {
    auto rotulo = [&r](const char* nome, const QString& texto) {
        // A label the template lacks is skipped, so one function can serve templates with
        // different components.
        if (TComponenteModelo* c = r.Modelo().Componente(QString::fromLatin1(nome))) c->texto = texto;
    };
    rotulo("Titulo", e.titulo);
    rotulo("Periodo", e.periodo);
    rotulo("lbEntidade", e.entidade);
    // Copies the shared pointer, so all the callbacks and the caller's struct see the same marks
    // and the marks live as long as a callback holds them. The handlers only turn them on; a print
    // that must start without marks needs a new marks object.
    auto marcas = e.marcas;
    r.RegistraEventoTexto(QStringLiteral("lbSituacaoGetText"), [](TComponenteImpresso&, QString& t) {
        t = Traduz(t.trimmed() == QLatin1String("A") ? QStringLiteral("Em aberto") : QStringLiteral("Quitado"));
    });
    r.RegistraEventoTexto(QStringLiteral("eventoSemSinal"), [](TComponenteImpresso&, QString& t) { t = SemSinalRelatorio(t); });
    const QString tipo = e.tipo;
    if (e.tela)
        r.RegistraEventoTexto(QStringLiteral("lbSubTotalGetText"), [](TComponenteImpresso&, QString& t) {
            // The group's text is compared with the translated word, in upper case on both sides,
            // so it matches in the language in use. Anything that is not the expenses word is
            // totalled as income.
            t = t.trimmed().toUpper() == Traduz(QStringLiteral("despesas")).toUpper() ? Traduz(QStringLiteral("Total de Despesas:"))
                                                                                      : Traduz(QStringLiteral("Total de Receitas:"));
        });
    else
        r.RegistraEventoTexto(QStringLiteral("lbSubTotalGetText"), [tipo](TComponenteImpresso&, QString& t) {
            // In the listing filter the total's label comes from the chosen type and the incoming
            // text is ignored; an empty type reads as "Total de Saídas:".
            t = Traduz(tipo == QLatin1String("E") ? QStringLiteral("Total de Entradas") : QStringLiteral("Total de Saídas")) +
                QLatin1Char(':');
        });
    r.RegistraEventoTexto(QStringLiteral("TotalGeralGetText"), [](TComponenteImpresso& c, QString& t) {
        bool negativo = false;
        t = TextoTotalGeral(t, negativo);
        c.corFonte = negativo ? QColor(Qt::red) : QColor(Qt::black);
    });
    r.RegistraEventoTexto(QStringLiteral("lbOperacaoGetText"), [](TComponenteImpresso&, QString& t) {
        t = Traduz(t.trimmed() == QLatin1String("E") ? QStringLiteral("RECEITAS") : QStringLiteral("DESPESAS"));
    });
    // Kg of pig: a row valued at the typed price turns the note on, a debt in kg the header.
    r.RegistraEventoTexto(QStringLiteral("lbFlagDividaKgGetText"), [marcas](TComponenteImpresso&, QString& t) {
        // Only raises the mark and leaves t as it is, so the asterisk itself still prints beside
        // the row.
        if (t.trimmed() == QLatin1String("*")) marcas->precoKg = true;
    });
    r.RegistraEvento(QStringLiteral("eventoDividaEmKg"), [marcas](TComponenteImpresso& c) {
        const double kg = c.Valor(QStringLiteral("DividaKg")).toDouble();
        // One handler does both jobs: a row with weight raises the header's mark, and a row with
        // zero weight hides its own component.
        if (kg != 0) marcas->dividaKg = true;
        else c.visivel = false;
    });
    const QString preco = e.precoDigitado;
    r.RegistraEvento(QStringLiteral("pplbPrecoKgPrint"), [marcas, preco](TComponenteImpresso& c) {
        // Reads the mark at the moment of printing, so the note has to come after the rows it
        // explains.
        c.visivel = marcas->precoKg;
        c.texto = Traduz(kTextoPrecoKgSuino) + preco;
    });
    r.RegistraEvento(QStringLiteral("pplbKgCabecalhoPrint"), [marcas](TComponenteImpresso& c) { c.visivel = marcas->dividaKg; });
    // Note numbers: a link on the screen, plain black on paper.
    r.RegistraEvento(QStringLiteral("eventoNotaPrint"), [](TComponenteImpresso& c) {
        // A note code of zero or less means there is no note to open, so the text is drawn without
        // link colour or underline.
        if (c.Valor(QStringLiteral("cdNota")).toInt() > 0) TfvdRelBase2002::PintaLabelLink(c, true);
        else {
            c.corFonte = Qt::black;
            c.sublinhado = false;
        }
    });
    // The cash book's summary: only when both kinds are listed.
    r.RegistraEventoBanda(QStringLiteral("ppSummaryBand15BeforePrint"), [tipo](TBandaImpressa& b) { b.visivel = tipo.isEmpty(); });
}
