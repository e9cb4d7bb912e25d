/*
 * Prepares the performance reports that compare groups side by side, in two ways. The first turns
 * a result with one row per group into one row per index, with a fixed number of group columns
 * already formatted as text, plus a single row of group names. The second builds a report layout
 * at run time: the index list is read from a query, the page geometry is worked out from the
 * number of columns, and TMontagem copies a template section once per phase or page and fills it
 * with rows. Both the template and the query belong to the caller.
 */
#include "reports/centre/DesempenhoAgrupado.h"

#include "core/text/Traduz.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/util/Excecoes.h"
#include "reportengine/Modelo.h"

// Any section other than 'M' gets the reproduction list. The lists are static, so the returned
// reference stays valid.
const QList<TIndiceAgrupado>& IndicesAgrupados(QChar secao) {
    static const QList<TIndiceAgrupado> reproducao = {{"EstoqueMedioMatrizesPeriodo", "Estoque médio de matrizes", 2},
                                                      {"nuCoberturas", "Coberturas", 0},
                                                      {"TaxaParicao", "Taxa de parição (%)", 2},
                                                      {"PercRepCio", "Repetições de cio (%)", 2},
                                                      {"IDC", "Intervalo desmame-cobertura (dias)", 2}};
    static const QList<TIndiceAgrupado> maternidade = {{"nuPartos", "Partos", 0},
                                                       {"MediaVivos", "Média de nascidos vivos", 2},
                                                       {"MediaTotalNascidos", "Média de nascidos totais", 2},
                                                       {"DesmamadosFemeaAno", "Desmamados por fêmea por ano", 2},
                                                       {"PercMortesRelDesmames", "Mortalidade na maternidade (%)", 2}};
    return secao == QLatin1Char('M') ? maternidade : reproducao;
}

namespace {
QStringList colunasGrupo(const char* prefixo) {
    QStringList c;
    for (int i = 1; i <= kColunasDesempenhoAgrupado; ++i) c << QLatin1String(prefixo) + QString::number(i);
    return c;
}
}  // namespace

// Swaps rows and columns: group g of the input becomes column G(g+1), and an index becomes a row.
// The output has all its group columns however few groups there are, so a fixed template can bind
// to them.
std::shared_ptr<TConjuntoDadosMemoria> LinhasDesempenhoAgrupado(const IConjuntoDados& grupos, QChar secao) {
    auto r = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Secao"), QStringLiteral("Indice")} + colunasGrupo("G"));
    // Groups beyond the fixed number of columns are left out.
    const int n = qMin(grupos.NumLinhas(), kColunasDesempenhoAgrupado);
    const QString nomeSecao = secao == QLatin1Char('M') ? Traduz(QStringLiteral("Maternidade")) : Traduz(QStringLiteral("Reprodução"));
    for (const TIndiceAgrupado& i : IndicesAgrupados(secao)) {
        QVariantList linha{nomeSecao, Traduz(QString::fromUtf8(i.legenda))};
        // Two decimals give "#,0.00" and none gives "#,0".
        const QString formato = i.decimais > 0 ? QStringLiteral("#,0.") + QString(i.decimais, QLatin1Char('0')) : QStringLiteral("#,0");
        const int coluna = grupos.IndiceColuna(QLatin1String(i.campo));
        for (int g = 0; g < kColunasDesempenhoAgrupado; ++g) {
            // A group that does not exist, a column the input lacks and a NULL all end as empty
            // text, while a stored zero is still formatted as a number.
            const QVariant v = g < n && coluna >= 0 ? grupos.Valor(g, coluna) : QVariant();
            linha << (v.isNull() || !v.isValid() ? QString() : FormataValorRelatorio(v.toDouble(), formato));
        }
        r->AdicionaLinha(linha);
    }
    return r;
}

// Yields one row whose N columns line up with the G columns of LinhasDesempenhoAgrupado, as both
// apply the same limit. Unused names are empty, and Colunas holds how many are in use.
std::shared_ptr<TConjuntoDadosMemoria> GruposDesempenhoAgrupado(const IConjuntoDados& grupos) {
    auto r = std::make_shared<TConjuntoDadosMemoria>(colunasGrupo("N") << QStringLiteral("Colunas"));
    const int n = qMin(grupos.NumLinhas(), kColunasDesempenhoAgrupado);
    QVariantList linha;
    for (int g = 0; g < kColunasDesempenhoAgrupado; ++g)
        linha << (g < n ? grupos.Valor(g, QStringLiteral("nmGrupo")).toString().trimmed() : QString());
    linha << n;
    r->AdicionaLinha(linha);
    return r;
}

// ---- "Mirel - Geral" grouped ------------------------------------------------------------------

QList<TIndiceGeralAgrupado> IndicesGeralAgrupado(TvdQuery& q) {
    QList<TIndiceGeralAgrupado> r;
    const auto texto = [&q](const char* c) { return q.FindField(QLatin1String(c)).AsString().trimmed(); };
    // Rewinds first and leaves the query at its end. The row order is kept, and it matters: Monta
    // starts a new section or group whenever the value changes from one row to the next.
    for (q.First(); !q.Eof(); q.Next()) {
        TIndiceGeralAgrupado i;
        i.cdCampo = int(q.FindField(QStringLiteral("cdCampo")).AsInteger());
        i.cdFase = int(q.FindField(QStringLiteral("cdFase")).AsInteger());
        i.nmFase = texto("nmFase");
        i.grupo = texto("grupo");
        i.descricao = texto("descricao");
        i.formato = texto("DiplayFormat");
        i.dataField = texto("DataField");
        i.negrito = texto("flNegrito") == QLatin1String("S");
        r << i;
    }
    return r;
}

// Works out the width for the columns and the height for the rows. A 210 by 297 page with side
// margins of 10 gives a = 277 and b = 190: six columns stay upright with a width of 190, seven
// turn the page and get 277.
TGeometriaGeralAgrupado GeometriaGeralAgrupado(const TModeloRelatorio& m, int colunas) {
    TGeometriaGeralAgrupado g;
    // A: the landscape printable width, B: the portrait one.
    const double a = m.alturaPagina - m.margemEsquerda - m.margemDireita;
    const double b = m.larguraPagina - m.margemEsquerda - m.margemDireita;
    g.paisagem = colunas > 6;
    g.largura = g.paisagem ? a : b;
    g.altura = g.paisagem ? b : a;
    // What the caption column leaves is shared equally; zero columns give 0 instead of a division
    // by zero.
    g.coluna = colunas > 0 ? (g.largura - kLegendaGeralAgrupado) / colunas : 0;
    const double cabecalho = m.cabecalho ? m.cabecalho->altura : 0;
    // The first page also loses the header. With a height of 277 and a header of 30, the first
    // page has 220 for rows and the later ones 240.
    g.espacoPrimeira = g.altura - cabecalho - 12 - 15;
    g.espacoDemais = g.altura - 12 - 25;
    return g;
}

namespace {

// The pointer leads into the band's list, so it must not be kept across an append to that list.
TComponenteModelo* componente(TBandaModelo* b, const QString& nome) {
    if (!b) return nullptr;
    for (TComponenteModelo& c : b->componentes)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TComponenteModelo rotuloLinha(const QString& nome, const QString& texto, double esquerda, double topo, double largura, bool negrito) {
    TFonteModelo fonte;
    fonte.negrito = negrito;
    return RotuloModelo(nome, texto, esquerda, topo, largura, 3.26, fonte);
}

// A height of 0 makes a horizontal rule, as between groups, and a width of 0 a vertical one, as
// beside the captions.
TComponenteModelo regua(const QString& nome, double esquerda, double topo, double largura, double altura) {
    TComponenteModelo c;
    c.tipo = TTipoComponente::Linha;
    c.nome = nome;
    c.esquerda = esquerda;
    c.topo = topo;
    c.largura = largura;
    c.altura = altura;
    c.cor = QColor(0xC0, 0xC0, 0xC0);  // silver
    return c;
}

// The caption of an index: the farm's low-birth-weight words for the three special keys.
QString legendaIndice(const QString& descricao) {
    // These three keys are not captions themselves, so they are caught before Traduz sees them.
    if (descricao == QLatin1String("nmCampoEspecificoPartoTotal")) return RetornaRotuloBaixoPeso();
    if (descricao == QLatin1String("nmCampoEspecificoPartoPerc")) return RetornaRotuloBaixoPeso() + QStringLiteral(" (%)");
    if (descricao == QLatin1String("nmCampoEspecificoPartoMedia"))
        return RetornaRotuloBaixoPeso() + QStringLiteral(" (") + Traduz(QStringLiteral("média")) + QLatin1Char(')');
    return Traduz(descricao);
}

// Writes the sections into the target model. Monta walks the indices; inicia opens a section from
// the template, linha adds one index to it and fecha sets its final height. Rows go to two bands
// at the same m_y: the caption to the section's band and the value to the grid inside it. m_modelo
// points into the template model, which must outlive this object, and m_colunas must be set before
// Monta.
class TMontagem {
public:
    TMontagem(TModeloRelatorio& m, const TModeloRelatorio& secao, const TGeometriaGeralAgrupado& g) : m_m(m), m_g(g) {
        // The const_cast is there to call Bandas(); the template is just read. The first
        // sub-report found is kept.
        for (const TBandaModelo* b : const_cast<TModeloRelatorio&>(secao).Bandas())
            for (const TComponenteModelo& c : b->componentes)
                if (c.tipo == TTipoComponente::SubRelatorio && !m_modelo) m_modelo = &c;
        if (!m_modelo || !m_modelo->subDetalhe) throw EvdErro(QStringLiteral("O modelo da seção do relatório agrupado não tem o sub-relatório."));
        // An existing detail band keeps its components, and the sections are appended to them.
        if (!m_m.detalhe) {
            m_m.detalhe = std::make_shared<TBandaModelo>();
            m_m.detalhe->nome = QStringLiteral("ppDetailBand1");
        }
    }

    void Monta(const QList<TIndiceGeralAgrupado>& indices) {
        // corrida is the height used so far on the current page and espaco the height it offers.
        double espaco = m_g.espacoPrimeira, corrida = 0;
        int faseAnterior = -1;
        QString grupoAnterior;
        bool primeira = true;
        for (const TIndiceGeralAgrupado& i : indices) {
            if (primeira) {
                inicia(i.nmFase, 0);
                primeira = false;
            } else if (i.cdFase != faseAnterior) {
                // A change of phase costs a title and a gap. The same amount is passed to inicia,
                // which moves the new section's contents down by it.
                corrida += kAlturaLinhaGeralAgrupado + kPassoGeralAgrupado;
                fecha();
                inicia(i.nmFase, kAlturaLinhaGeralAgrupado + kPassoGeralAgrupado);
                // Forgetting the group makes its caption appear again at the top of the new
                // section.
                grupoAnterior.clear();
            }
            // When the page is full, the same phase goes on in a new section with its title
            // repeated, and from then on the larger height of the later pages applies. The test
            // comes before the row is added, so a row still goes in when corrida equals espaco.
            if (corrida > espaco) {
                corrida = 0;
                espaco = m_g.espacoDemais;
                fecha();
                inicia(i.nmFase, 0);
                grupoAnterior.clear();
            }
            // The rule separates a group from the rows above it, so the first group of a section
            // has none. An index with an empty group at the start of a section gets no caption.
            if (i.grupo != grupoAnterior) {
                if (m_linhas > 0) m_banda->componentes << regua(nome("ppLineGrupo"), 0, m_y, m_g.largura, 0);
                m_banda->componentes << rotuloLinha(nome("lbGrupo"), Traduz(i.grupo), 0.265, m_y, m_g.largura / 2, true);
                m_y += kPassoGeralAgrupado;
                corrida += kPassoGeralAgrupado;
                grupoAnterior = i.grupo;
            }
            linha(i);
            corrida += kPassoGeralAgrupado;
            faseAnterior = i.cdFase;
        }
        // With no indices no section was opened, and none is added.
        if (!primeira) fecha();
    }

private:
    // The item counter runs on across sections, so names stay distinct: "lbIndice2_17" is followed
    // by an item ending in 2_18.
    QString nome(const char* prefixo) const { return QLatin1String(prefixo) + QString::number(m_secao) + QLatin1Char('_') + QString::number(++m_itens); }

    void inicia(const QString& fase, double espacoAntes) {
        ++m_secao;
        TComponenteModelo s = *m_modelo;  // the bands are copied deep below
        s.nome = QStringLiteral("ppSubReport_") + QString::number(m_secao);
        s.topo = m_secoes++;  // below the previous section
        s.esquerda = 0;
        s.largura = m_g.largura;
        // Copying the component shares its band through the pointer. Without a band of its own,
        // this section's changes would write into the template and pile up in the next section.
        s.subDetalhe = std::make_shared<TBandaModelo>(*m_modelo->subDetalhe);
        s.subDetalhe->nome = QStringLiteral("ppDetaiBandOff") + QString::number(m_secao);
        for (TComponenteModelo& c : s.subDetalhe->componentes) {
            c.topo += espacoAntes;
            if (c.tipo != TTipoComponente::SubRelatorio) continue;
            // the column grid: one column per row of the values
            c.nome = QStringLiteral("ppSubReport") + QString::number(m_secao + 1);
            c.dados = QLatin1String(kDadosValoresGeralAgrupado);
            c.esquerda = kLegendaGeralAgrupado;
            // The grid itself stays at the top; its contents are moved down by espacoAntes below
            // instead, which keeps values level with their captions.
            c.topo = 0;
            // Four columns of 30 make the grid 121 wide.
            c.largura = m_colunas * m_g.coluna + 1;
            c.larguraColuna = m_g.coluna;
            c.subDetalhe = std::make_shared<TBandaModelo>(c.subDetalhe ? *c.subDetalhe : TBandaModelo());
            c.subDetalhe->nome = QStringLiteral("ppDetailBand") + QString::number(m_secao + 1);
            for (TComponenteModelo& v : c.subDetalhe->componentes) {
                v.topo += espacoAntes;
                v.largura = m_g.coluna - 0.795;
            }
        }
        if (TComponenteModelo* t = componente(s.subDetalhe.get(), QStringLiteral("lbTituloSecao"))) t->texto = fase;
        m_m.detalhe->componentes << s;
        // The band is held by a shared pointer, so m_banda stays valid when the component list
        // grows and moves its elements.
        m_banda = m_m.detalhe->componentes.last().subDetalhe.get();
        m_grade = nullptr;
        for (TComponenteModelo& c : m_banda->componentes)
            if (c.tipo == TTipoComponente::SubRelatorio) m_grade = c.subDetalhe.get();
        // Rows begin under the title; m_inicio is kept as the top of the vertical rule that fecha
        // draws.
        m_inicio = espacoAntes + kAlturaLinhaGeralAgrupado;
        m_y = m_inicio;
        m_linhas = 0;
        m_par = false;
    }

    void linha(const TIndiceGeralAgrupado& i) {
        TComponenteModelo fundo;
        fundo.tipo = TTipoComponente::Retangulo;
        fundo.nome = nome("ppShapeLinha");
        fundo.topo = m_y;
        fundo.largura = m_g.largura;
        fundo.altura = kAlturaLinhaGeralAgrupado;
        fundo.cor = QColor(0xC0, 0xC0, 0xC0);
        // The first row of a section is grey and the next white. Group captions do not change the
        // alternation.
        fundo.preenchimento = m_par ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF);  // 15724527
        fundo.tag = 1;  // the house colour of shapes would cover the stripes
        m_par = !m_par;
        m_banda->componentes << fundo;
        m_banda->componentes << rotuloLinha(nome("lbIndice"), legendaIndice(i.descricao), 0.795, m_y + 0.75, 33, i.negrito);
        // Without an inner sub-report in the template the section shows captions and no values.
        if (m_grade) {
            TComponenteModelo v;
            v.tipo = TTipoComponente::Campo;
            v.nome = QStringLiteral("Campo") + QString::number(i.cdCampo) + QLatin1Char('_') + QString::number(m_secao);
            v.tag = i.cdCampo;
            v.dados = QLatin1String(kDadosValoresGeralAgrupado);
            // An index with cdCampo 12 reads the column "Campo12"; the one bound to IdadeMeta
            // reads PesoAosXDias instead.
            v.campo = i.dataField.compare(QLatin1String("IdadeMeta"), Qt::CaseInsensitive) == 0 ? QStringLiteral("PesoAosXDias")
                                                                                               : QStringLiteral("Campo") + QString::number(i.cdCampo);
            v.formato = i.formato;
            v.topo = m_y + 0.75;
            v.largura = m_g.coluna - 0.795;
            v.altura = 3.26;
            v.alinhamento = Qt::AlignHCenter;
            v.fonte.tamanho = 8;
            v.fonte.negrito = i.negrito;
            v.aoObterTexto = QStringLiteral("eventoPintaIndiceDesempenho");
            m_grade->componentes << v;
        }
        m_y += kPassoGeralAgrupado;
        ++m_linhas;
    }

    void fecha() {
        if (!m_banda) return;
        // m_y already stands one step past the last row, so this goes back to that row's top and
        // adds its height. If the step were 4 and the row height 5, three rows from 10 would leave
        // m_y at 22 and end at 23.
        const double fim = m_y + (kAlturaLinhaGeralAgrupado - kPassoGeralAgrupado);
        m_banda->componentes << regua(nome("ppLineSecao"), kLegendaGeralAgrupado, m_inicio, 0, fim - m_inicio);
        m_banda->altura = fim;
        // The grid gets the same height as the captions' band so that both end together.
        if (m_grade) m_grade->altura = fim;
        m_banda = nullptr;
    }

public:
    int m_colunas = 0;

private:
    TModeloRelatorio& m_m;
    const TGeometriaGeralAgrupado m_g;
    const TComponenteModelo* m_modelo = nullptr;
    TBandaModelo* m_banda = nullptr;
    TBandaModelo* m_grade = nullptr;
    int m_secao = 0, m_secoes = 0, m_linhas = 0;
    mutable int m_itens = 0;
    double m_y = 0, m_inicio = 0;
    bool m_par = false;
};

}  // namespace

// Changes m in place and returns the geometry used. The template must contain a sub-report with a
// detail band, or the TMontagem constructor throws, by which time the orientation and title widths
// of m are already set.
TGeometriaGeralAgrupado MontaRelatorioGeralAgrupado(TModeloRelatorio& m, const TModeloRelatorio& secao,
                                                   const QList<TIndiceGeralAgrupado>& indices, int colunas) {
    const TGeometriaGeralAgrupado g = GeometriaGeralAgrupado(m, colunas);
    m.paisagem = g.paisagem;
    // The title and period across the printable width of the orientation chosen.
    for (const char* n : {"Titulo", "Periodo"})
        if (TComponenteModelo* c = m.Componente(QLatin1String(n))) c->largura = g.largura;
    TMontagem montagem(m, secao, g);
    // Needed before Monta, as inicia multiplies it by the column width to size the grid.
    montagem.m_colunas = colunas;
    montagem.Monta(indices);
    return g;
}
