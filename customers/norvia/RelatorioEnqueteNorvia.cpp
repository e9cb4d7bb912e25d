/*
 * Builds the model of a one-page form of herd indicators, in an SPD and an SPL variant, and joins
 * it to the survey's queries. A constant table lists each label with the dataset and field that
 * supply its value, and LinhasEnquete adapts that table to the variant. ModeloEnqueteNorvia then
 * places title, rows and notes from top to bottom, all in the header band. RelatorioEnqueteNorvia
 * makes the report and binds the query results under the dataset names the rows refer to, so those
 * names must agree on both sides.
 */
#include "customers/norvia/RelatorioEnqueteNorvia.h"

#include "customers/norvia/EnqueteNorvia.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"

#include <QStringList>

#include <algorithm>

namespace {

// One printed line in constant form. The pointers refer to string literals, so nothing is owned or
// freed, and most rows omit the last member and get 0.
struct Linha {
    // Section headings begin with a blank, which is part of the text and counts when a label is
    // compared.
    const char* rotulo;
    const char* dados;  // nullptr: a section heading
    // Null in the headings, together with `dados`. LinhasEnquete turns that into an empty text,
    // and the layout recognises a heading by the empty `campo`.
    const char* campo;
    int somente = 0;  // 1 SPL only
};

// Label texts as the customer's form prints them.
const Linha kLinhas[] = {
    {" REPRODUÇAO", nullptr, nullptr},
    {"N DE FEMEAS PRODUTIVAS(1)", "ppGeral", "Porcas"},
    {"N DE PARTOS", "plParicoes", "Partos"},
    {"N DE LEITOES NASCIDOS - TOTAIS", "plParicoes", "TotalNascidos"},
    {"N DE LEITOES NASCIDOS VIVOS", "plParicoes", "TotalVivos"},
    {"N DE LEITOES NASCIDOS MORTOS(2)", "plParicoes", "TotalMortosAoNascer"},
    {"N DE LEITOES NASCIDOS MUMIFICADOS", "plParicoes", "TotalMumificados"},
    {"N DE LEITOES DESMAMADOS", "plDesmames", "Desmamados"},
    {"N DE LEITOES NASCIDOS VIVOS DOS DESMAMADOS", "plDesmames", "VivosDosDesmamados"},
    {"N DE DIAS DE AMAMENTAÇAO", "plDesmames", "DiasAmamentacao"},
    {"N DE FEMEAS DESMAMADAS(7)", "plDesmames", "TotalDesmames"},
    {"N DE LOTES DESMAMADOS(3)", "plDesmames", "LotesDesmamados"},
    {"N DE FEMEAS EM DESCANSO(4)", "ppGeral", "Vazias"},
    {"N DE COBERTURAS", "plCoberturas", "CoberturasPeriodo"},
    {"N DE REPETIÇOES DE CIO", "plCoberturas", "RepCio"},
    {"N DIAS INTERVALO ENTRE DESMAME E 1ª COBERTURA", "plIDC", "SOMAIDC"},
    {"N DIAS IMPRODUTIVOS EM FÊMEAS", "plIDC", "TOTALIDC"},
    {"N DE ABORTOS", "plIDC", "NUABORTOS"},
    {"N COBERTURAS DE LEITOAS", "plIDC", "NUPRIMIPARASCOBERTAS"},
    {"PESO TOTAL DAS LEITOAS COBERTAS", "plPeso", "QUANTPESO"},
    {"IDADE TOTAL DAS LEITOAS COBERTAS", "plPeso", "QUANTIDADEIDADE"},
    {"N PARTOS OP1", "plPartos", "QTDEPARTOS1"},
    {"N LEITÕES NASCIDOS TOTAIS OP1", "plPartos", "TOTALNASCIDOS1"},
    {"N PARTOS OP2", "plPartos", "QTDEPARTOS2"},
    {"N LEITÕES NASCIDOS TOTAIS OP2", "plPartos", "TOTALNASCIDOS2"},
    {"PESO TOTAL DE RAÇÕES REPRODUÇÃO", "plRacao", "RACAOREP"},
    {" CÓDIGO COBERTAS DAS PARIDAS", nullptr, nullptr},
    {"N DE FEMEAS COBERTAS DAS PARIDAS", "plCoberturas", "CoberturasAntesPeriodo"},
    {"N DE FEMEAS PARIDAS DAS COBERTAS", "plCoberturas", "Partos"},
    {"N DE FEMEAS DESCARTADAS", "ppGeral", "TotalDescartesFemeas"},
    {"N DE FEMEAS DESCARTADAS - ANTES DA COBERTURA", "ppGeral", "DescartesRepCioEMarras"},
    {"N DE FEMEAS DESCARTADAS - PÓS COBERTURA", "ppGeral", "DescartesFemeasOutrasCausas"},
    {"N DE FEMEAS MORTAS", "ppGeral", "MortesMatrizes"},
    {"N DE FÊMEAS COBERTAS DAS PARIDAS OP1", "plParidas", "PREVISTO1"},
    {"N DE FÊMEAS PARIDAS DAS COBERTAS OP1", "plParidas", "REALIZADO1"},
    {"N DE FÊMEAS COBERTAS DAS PARIDAS OP2", "plParidas", "PREVISTO2"},
    {"N DE FÊMEAS PARIDAS DAS COBERTAS OP2", "plParidas", "REALIZADO2"},
    {"N FÊMEAS OP1 DESCARTADAS", "plOcorrencia", "DESCARTE1"},
    {"N FÊMEAS OP1 MORTAS", "plOcorrencia", "MORTE1"},
    {"N FÊMEAS OP2 DESCARTADAS", "plOcorrencia", "DESCARTE2"},
    {"N FÊMEAS OP2 MORTAS", "plOcorrencia", "MORTE2"},
    {" CRECHE", nullptr, nullptr},
    {"N DE LEITOES ENTREGUES - TOTAL", "ppGeral", "TotalAnimaisVendidos"},
    {"N DE LEITOES ENTREGUES - PARA A INTEGRAÇAO", "ppGeral", "VendidosIntegracao"},
    {"N DE LEITOES ENTREGUES - PARA O FRIGORÍFICO", "ppGeral", "VendidosFrigorifico", 1},
    {"N DE LEITOES ENTREGUES - PARA TERCEIROS", "ppGeral", "VendidosTerceiros", 1},
    {"IDADE TOTAL DOS LEITOES ENTREGUES/INTEGRAÇAO", "ppGeral", "IdadeAnimaisVendidos"},
    {"PESO TOTAL DOS LEITOES ENTREGUES/INTEGRAÇAO", "ppGeral", "PesoAnimaisVendidos"},
    {"N DE LEITOES MORTOS NA CRECHE", "ppGeral", "MortesCreche", 1},
    {"PESO TOTAL DE RAÇÕES DE LEITÕES CRECHE", "plRacao", "RACAOCRE"},
    {"PESO TOTAL DE RAÇÕES RECRIA", "plRacao", "RACAOTER"},
    {" MOVIMENTAÇAO", nullptr, nullptr},
    {"RECEBIMENTO - TOTAL", "ppGeral", "TotalReposicao"},
    {"N DE LEITOAS RECEBIDAS", "ppGeral", "ReposicaoFemeas"},
    {"N DE MACHOS RECEBIDOS", "ppGeral", "ReposicaoMachos"},
    {"SAÍDAS - TOTAL", "ppGeral", "TotalDescartes"},
    {"N DE LEITOAS DESCARTADAS", "ppGeral", "DescartesMarras"},
    {"N DE MACHOS DESCARTADOS", "ppGeral", "DescartesMachos"},
    {"MORTALIDADE - TOTAL", "ppGeral", "MortesLeitoasEMachos"},
    {"N DE LEITOAS MORTAS", "ppGeral", "MortesLeitoas"},
    {"N DE MACHOS MORTOS", "ppGeral", "MortesMachos"},
    {" PLANTEL FINAL", nullptr, nullptr},
    {"N DE LEITOAS", "ppGeral", "Leitoas"},
    {"N DE MACHOS", "ppGeral", "Cachacos"},
    {"N DE FEMEAS EM DESCANSO(4)", "ppGeral", "Vazias"},
    {"N DE FEMEAS EM GESTAÇAO", "ppGeral", "Gestantes"},
    {"N DE FEMEAS EM LACTAÇAO", "ppGeral", "Lactantes"},
    {"TOTAL REPRODUTORES(5)", "ppGeral", "TotalReprodutores"},
    {"N DE LEITOES NA MATERNIDADE", "ppGeral", "LeitoesMat"},
    {"N DE LEITOES NA CRECHE", "ppGeral", "LeitoesCre"},
    {"TOTAL GERAL(6)", "ppGeral", "TotalAnimais"},
};

// Shared by all rows so the columns line up: values occupy 150 to 190, and 3.0 is the step from
// one row to the next.
constexpr double kEsquerda = 4, kColunaValor = 150, kLarguraValor = 40, kAlturaLinha = 3.0;

// The box height follows the font: size 10 gives 4.5, while size 6.5 would give 2.925 and is
// raised to 3.0. Callers choose only the horizontal alignment, as vertical centring is added to
// whatever they pass.
TComponenteModelo rotulo(const QString& nome, const QString& texto, double esquerda, double topo, double largura, double tamanho,
                         bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft) {
    TFonteModelo fonte;
    fonte.tamanho = tamanho;
    fonte.negrito = negrito;
    // tall enough for the accents of capitals ("É", "Ó") at the label's size
    return RotuloModelo(nome, texto, esquerda, topo, largura, std::max(kAlturaLinha, tamanho * 0.45), fonte,
                        alinhamento | Qt::AlignVCenter);
}

// A thin grey rule from the left margin. Height 0 keeps it horizontal, and its thickness comes
// from espessura alone.
TComponenteModelo linha(double topo, double largura) {
    TComponenteModelo c;
    c.tipo = TTipoComponente::Linha;
    c.esquerda = kEsquerda;
    c.topo = topo;
    c.largura = largura;
    c.altura = 0;
    c.espessura = 0.1;
    c.cor = Qt::gray;
    return c;
}

}  // namespace

// Keeps the order of kLinhas, which is the printing order. SPL gets every row; SPD loses the three
// marked with 1: deliveries to the slaughterhouse, deliveries to third parties and deaths in the
// nursery.
std::vector<TLinhaEnquete> LinhasEnquete(bool spd) {
    std::vector<TLinhaEnquete> l;
    for (const Linha& x : kLinhas) {
        if (spd && x.somente == 1) continue;
        // Labels hold accented letters and are decoded as UTF-8, while the dataset and field names
        // are plain ASCII. Null pointers become empty texts, so later code needs no null test.
        TLinhaEnquete e{QString::fromUtf8(x.rotulo), x.dados ? QString::fromLatin1(x.dados) : QString(),
                        x.campo ? QString::fromLatin1(x.campo) : QString()};
        // The row is found by its field, which stays the same in both variants, and only the
        // printed label changes.
        if (spd && e.campo == QLatin1String("TotalDescartesFemeas")) e.rotulo = QStringLiteral("N DE FEMEAS DESCARTADAS - TOTAL");
        l.push_back(e);
    }
    return l;
}

// The numbers in brackets answer the marks in the labels, such as "N DE PARTOS" without one and
// "TOTAL GERAL(6)" with one. A mark changed in kLinhas must be changed here too. The variants
// differ only in the capitals of note 1.
QStringList LegendasEnquete(bool spd) {
    return {spd ? QStringLiteral("(1) Estoque de matrizes ativas no último dia do período definido. Todas as MATRIZES ativas, menos as "
                                 "descartadas, menos leitoas ativas, menos leitoas descartadas.")
                : QStringLiteral("(1) Estoque de matrizes ativas no último dia do período definido. Todas as MATRIZES ATIVAS, menos as "
                                 "descartadas, menos leitoas ativas, menos leitoas descartadas."),
            QStringLiteral("(2) Total de leitões mortos ao nascer e natimortos no período definido."),
            QStringLiteral("(3) No. Total de matrizes desmamadas no período definido, considerando desmames de mães de leite. Não entram "
                           "nesse somatório os desmames nulos."),
            QStringLiteral("(4) Estoque de matrizes ativas vazias (Fêmeas pós desmame + retornos ao Estro e abortamentos sem cobertura) no "
                           "último dia do período definido + matrizes descartadas na granja."),
            QStringLiteral("(5) Estoque de leitoas + machos + matrizes (vazias, gestantes, lactantes, descartadas) no último dia do período "
                           "definido. Consideram-se as leitoas descartadas."),
            QStringLiteral("(6) Estoque de leitoas + machos + matrizes (vazias, gestantes, lactantes, descartadas) + leitões na maternidade "
                           "+ leitões na creche no último dia do período. Consideram-se as leitoas descartadas também."),
            QStringLiteral("(7) Desmames normais + desmames mãe de leite + desmames nulos.")};
}

// Reads no data: the fields carry only dataset and field names, and the period and farm texts come
// ready in `cab`. The variant changes the rows, the titles and the component names; `legendas`
// decides between the notes and a short line saying they were left out.
TModeloRelatorio ModeloEnqueteNorvia(bool spd, bool legendas, const TCabecalhoEnquete& cab) {
    TModeloRelatorio m;
    // Component names differ by variant: the period label is lbPeriodoG in SPL and lbPeriodoG2 in
    // SPD.
    const QString sufixo = spd ? QStringLiteral("2") : QString();
    const QString layout = spd ? QStringLiteral("UPD") : QStringLiteral("UPL");
    m.nome = QStringLiteral("Relatorio") + layout;
    // The report needs one main dataset, but every value names its own below, so the rows are not
    // limited to this one.
    m.dados = QStringLiteral("plCoberturas");
    m.duasPassagens = false;
    // The complete form sits in the header band, so a single page holds all there is to print.
    m.limitePaginas = 1;
    // The margin is taken off on both sides: a usable width of 200 would leave 192.
    const double largura = m.LarguraUtil() - 2 * kEsquerda;

    auto cabecalho = std::make_shared<TBandaModelo>();
    cabecalho->tipo = TTipoBanda::Cabecalho;
    cabecalho->nome = QStringLiteral("ppHeaderBand1");
    // A reference to the band's own list, so what is added through `c` lands in the band directly.
    auto& c = cabecalho->componentes;
    c << rotulo(QStringLiteral("lbEmpresa"), QStringLiteral("Norvia S/A"), kEsquerda, 0, 80, 10, true);
    c << rotulo(QStringLiteral("lbTitulo"), spd ? QStringLiteral("INDICADORES TÉCNICOS - SPD") : QStringLiteral("INDICADORES TÉCNICOS - SPL"),
                kEsquerda, 5, 120, 10, true);
    // Starts 60 before the right edge and is 60 wide, so its right-aligned text ends where the
    // rules end.
    c << rotulo(QStringLiteral("lbSistema"), QStringLiteral("VANDOREL Mirel"), kEsquerda + largura - 60, 0, 60, 9, true, Qt::AlignRight);
    {
        // Set as a variable by name rather than as a text, so the date and time are supplied by
        // the report engine and not fixed when the model is built.
        TComponenteModelo agora;
        agora.tipo = TTipoComponente::Variavel;
        agora.nome = QStringLiteral("ppSystemVariable1");
        agora.variavel = QStringLiteral("DataHora");
        agora.esquerda = kEsquerda + largura - 60;
        agora.topo = 5;
        agora.largura = 60;
        agora.altura = kAlturaLinha;
        agora.fonte.tamanho = 7;
        agora.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        c << agora;
    }
    // The running vertical position. Each block places itself at `topo` and then adds its own
    // height, so a new block must do the same or it will overlap the next. The title rows take it
    // from 11 through 16 and 19 to 22.5, where the first rule is drawn.
    double topo = 11;
    c << rotulo(QStringLiteral("lbIntegrado") + sufixo, cab.integrado, kEsquerda, topo, 140, 8, true);
    topo += 5;
    c << rotulo(QStringLiteral("lbDiscriminacao"), QStringLiteral("DISCRIMINAÇAO"), kEsquerda, topo, 80, 7.5, true);
    c << rotulo(QStringLiteral("lbPeriodoG") + sufixo, cab.periodoG, kColunaValor, topo, kLarguraValor, 7.5, true, Qt::AlignRight);
    topo += kAlturaLinha;
    c << rotulo(QStringLiteral("lbPeriodoC") + sufixo, cab.periodoC, kColunaValor, topo, kLarguraValor, 7, false, Qt::AlignRight);
    topo += kAlturaLinha + 0.5;
    c << linha(topo, largura);

    // Counts headings and rows together to keep the names apart: the first heading is lbSecao1 and
    // the row after it lbLinha2. Rows left out in SPD shift the later numbers.
    int n = 0;
    for (const TLinhaEnquete& l : LinhasEnquete(spd)) {
        ++n;
        if (l.campo.isEmpty()) {
            // A heading advances 3.9 in all: 0.6 above, the row height of 3.0 and 0.3 below.
            topo += 0.6;
            TComponenteModelo secao = rotulo(QStringLiteral("lbSecao%1").arg(n), l.rotulo, kEsquerda, topo, 120, 7.5, true);
            secao.fundo = QColor(0xE6, 0xE6, 0xE6);
            // Widened after creation so the grey background runs across the value column as well.
            secao.largura = largura;
            c << secao;
            // Found by its exact text, leading blank and accent included. If the label is changed
            // in kLinhas and not here, this section loses the period printed beside it.
            if (l.rotulo == QStringLiteral(" CÓDIGO COBERTAS DAS PARIDAS"))
                c << rotulo(QStringLiteral("lbPeriodoCobC") + sufixo, cab.periodoCobC, kColunaValor, topo, kLarguraValor, 7, true,
                            Qt::AlignRight);
            topo += kAlturaLinha + 0.3;
            continue;
        }
        // Indented by 2 from the margin: it starts at 6 and is 142 wide, so it ends at 148, just
        // short of the values at 150.
        c << rotulo(QStringLiteral("lbLinha%1").arg(n), l.rotulo, kEsquerda + 2, topo, kColunaValor - kEsquerda - 4, 7);
        TComponenteModelo campo;
        campo.tipo = TTipoComponente::Campo;
        // The dataset is part of the name because a field name can repeat: Partos occurs in both
        // plParicoes and plCoberturas. An SPD example is dbppGeralPorcas2.
        campo.nome = QStringLiteral("db") + l.dados + l.campo + sufixo;
        // Must equal one of the names bound in RelatorioEnqueteNorvia, as the value is found by
        // that name.
        campo.dados = l.dados;
        campo.campo = l.campo;
        campo.esquerda = kColunaValor;
        campo.topo = topo;
        campo.largura = kLarguraValor;
        campo.altura = kAlturaLinha;
        campo.fonte.tamanho = 7;
        campo.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        c << campo;
        topo += kAlturaLinha;
        // Drawn after the step, so the rule lies under the row just placed.
        c << linha(topo, largura);
    }

    topo += 2;
    {
        TComponenteModelo memo;
        memo.tipo = TTipoComponente::Memo;
        memo.nome = QStringLiteral("mmLegendas") + layout;
        // One note per line; a note wider than the memo wraps within it.
        memo.texto = LegendasEnquete(spd).join(QLatin1Char('\n'));
        memo.esquerda = kEsquerda;
        memo.topo = topo;
        memo.largura = largura;
        memo.altura = 24;
        memo.fonte.tamanho = 6;
        memo.quebraLinha = true;
        // The memo and the short replacement line are both always in the model, at the same
        // position, with opposite visibility, so exactly one of them shows.
        memo.visivel = legendas;
        c << memo;
        TComponenteModelo omitidas = rotulo(QStringLiteral("txtLegendas") + layout, QStringLiteral("*legendas omitidas"), kEsquerda, topo, 60, 6.5);
        omitidas.visivel = !legendas;
        c << omitidas;
    }
    // Set last, when the final position is known. The notes need their 24 plus 1; without them the
    // single line needs 3.0 plus 1.
    cabecalho->altura = topo + (legendas ? 25 : kAlturaLinha + 1);
    m.cabecalho = cabecalho;

    auto detalhe = std::make_shared<TBandaModelo>();
    detalhe->tipo = TTipoBanda::Detalhe;
    detalhe->nome = QStringLiteral("ppDetailBand1");
    // No components and no height: the rows of the main dataset take up no space below the form.
    detalhe->altura = 0;
    m.detalhe = detalhe;

    auto rodape = std::make_shared<TBandaModelo>();
    rodape->tipo = TTipoBanda::Rodape;
    rodape->nome = QStringLiteral("ppFooterBand1");
    rodape->altura = 5;
    // Centred by giving the label the full width of the rules.
    rodape->componentes << rotulo(QStringLiteral("lbRodape"), QStringLiteral("Vandorel - Mirel: gestão da produção de suínos"), kEsquerda, 1,
                                  largura, 6.5, false, Qt::AlignHCenter);
    m.rodape = rodape;
    return m;
}

// Keeps the model and the data apart until here, so the same layout can be built without running
// the survey.
std::shared_ptr<TRelatorio> RelatorioEnqueteNorvia(TEnqueteNorvia& enquete, bool spd, bool legendas, const TCabecalhoEnquete& cabecalho) {
    auto r = std::make_shared<TRelatorio>(ModeloEnqueteNorvia(spd, legendas, cabecalho));
    r->SetTitulo(spd ? QStringLiteral("INDICADORES TÉCNICOS - SPD") : QStringLiteral("INDICADORES TÉCNICOS - SPL"));
    const auto consultas = enquete.Consultas();
    // Queries and names are parallel lists: entry i of one belongs to entry i of the other.
    // Reordering only one would put values under the wrong labels.
    for (size_t i = 0; i < consultas.size(); ++i)
        r->DefineDados(QString::fromLatin1(TEnqueteNorvia::NomesPipelines()[i]), ConjuntoDaConsulta(*consultas[i]));
    return r;
}
