/*
 * Lays out a banded report, turning a template and named data sets into pages of items placed in
 * millimetres. TRelatorio::Gera() copies the template and hands it with the main data to a
 * TGerador, whose passo() walks the rows and places bands through poeBanda(). A band is prepared
 * first (values, callbacks, height) and emitted after, because its height decides which page it
 * goes on. With two passes the whole layout runs again, knowing the page count and the rows per
 * page of the first. Callbacks see the band in progress through m_ctx.
 */
#include "reportengine/Relatorio.h"

#include "reportengine/Desenho.h"

#include "reportengine/CaixaMarcacao.h"

#include "core/util/MascaraNumero.h"

#include "reportengine/Expressao.h"
#include "core/util/Excecoes.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Text is measured at 720 dots per inch: one point is ten pixels there.
constexpr double kPxPorMm = 720.0 / 25.4;

// Goes by the stored type, not the content: a string "12" or a bool is no number, so number masks
// and numeric comparison do not apply to it.
bool ehNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort: return true;
    default: return false;
    }
}

bool ehInteiro(const QVariant& v) {
    return v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float && ehNumero(v);
}

QString nomeBanda(TTipoBanda t) {
    switch (t) {
    case TTipoBanda::Titulo: return QStringLiteral("titulo");
    case TTipoBanda::Cabecalho: return QStringLiteral("cabecalho");
    case TTipoBanda::Detalhe: return QStringLiteral("detalhe");
    case TTipoBanda::CabecalhoGrupo: return QStringLiteral("cabecalhoGrupo");
    case TTipoBanda::RodapeGrupo: return QStringLiteral("rodapeGrupo");
    case TTipoBanda::Sumario: return QStringLiteral("sumario");
    case TTipoBanda::Rodape: return QStringLiteral("rodape");
    }
    return {};
}

// Decides group breaks and sub-report links. Two nulls are equal, but null differs from zero and
// from an empty text. Numbers compare by value, so an integer 5 matches a double 5.0; the rest
// compares as text, case included.
bool iguais(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull()) return false;
    if (ehNumero(a) && ehNumero(b)) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// The main data set with the template's computed columns after its own.
class TConjuntoCalculado : public IConjuntoDados {
public:
    // Computed columns are numbered after the base's own, in template order, so the base's indexes
    // stay the same.
    TConjuntoCalculado(std::shared_ptr<const IConjuntoDados> base, const std::vector<TCalculadoModelo>& calculados)
        : m_base(std::move(base)) {
        m_colunas = m_base->Colunas();
        for (const TCalculadoModelo& c : calculados) {
            m_exprs.emplace_back(c.expressao);
            m_colunas << c.nome;
        }
        m_nBase = m_base->Colunas().size();
        // One flat slot per row and computed column, sized once: the base must not gain rows
        // afterwards.
        m_cache.resize(size_t(m_base->NumLinhas()) * m_exprs.size());
    }
    QStringList Colunas() const override { return m_colunas; }
    int NumLinhas() const override { return m_base->NumLinhas(); }
    // With 4 base columns and 2 computed ones, column 5 of row 3 is computed column 1 and sits in
    // slot 3 * 2 + 1 = 7. Values are worked out on first reading and kept.
    QVariant Valor(int linha, int coluna) const override {
        if (coluna < m_nBase) return m_base->Valor(linha, coluna);
        const size_t k = size_t(coluna - m_nBase);
        if (k >= m_exprs.size() || linha < 0 || linha >= NumLinhas()) return {};
        QVariant& c = m_cache[size_t(linha) * m_exprs.size() + k];
        if (!c.isValid()) {
            // Column names in the expression are looked up on this object, not on m_base.
            c = m_exprs[k].Avalia([&](const QString& col) { return IConjuntoDados::Valor(linha, col); });
            // An invalid slot means "not worked out yet", so an expression without a result is
            // stored as a valid but null double; otherwise each reading would evaluate it again.
            if (!c.isValid()) c = QVariant(QMetaType(QMetaType::Double));  // a null, cached
        }
        return c;
    }
    using IConjuntoDados::Valor;

private:
    std::shared_ptr<const IConjuntoDados> m_base;
    std::vector<TExpressao> m_exprs;
    QStringList m_colunas;
    int m_nBase = 0;
    // Filled from a const method, so one object must not be read from two threads at once.
    mutable std::vector<QVariant> m_cache;
};

// What a band is printed over: the data set, the row in it and the kind of band. It is copied
// freely, but the data set is only pointed to and must outlive the copies. preparaComponente()
// also builds one by position, so the order of the fields matters.
struct Ctx {
    const IConjuntoDados* dados = nullptr;
    QString nomeDados;
    // -1 when there is no row, as in the header of a report whose main data is empty.
    int linha = -1;
    TTipoBanda tipo = TTipoBanda::Detalhe;
    QString grupo;  // group bands: the group's name
    bool sub = false;
    double x0 = 0;  // indent of a sub-report
    double larguraColuna = 0;  // a sub-report's column (0: the report's printable width)
};

// A component with its value, callbacks and settings resolved, still placed relative to its band;
// emite() adds the position on the page. preparaComponente() fills it by position, so the fields
// up to tamanho must keep their order. modelo points into the template, which has to stay alive
// and unchanged.
struct Preparado {
    const TComponenteModelo* modelo;
    QString texto;
    QVariant valor;
    QColor cor;
    bool visivel;
    double esquerda, topo, largura, altura;
    bool sublinhado;
    double tamanho;
    QColor fundo;  // invalid: the template's
    bool negrito = false;
    int chave = 0;  // the key a clickable occurrence carries
    int ordem = 0;  // when it was prepared (see TGerador::m_tocados)
};

// The state of one generation. It keeps references to the report and the template, and pointers to
// the template's components, so both must outlive it. As IContextoImpressao it is also what
// callbacks use to ask for values, texts and page numbers and to change components by name.
class TGerador : public IContextoImpressao {
public:
    TGerador(const TRelatorio& r, const TModeloRelatorio& m, const TOpcoesGeracao& o,
             std::shared_ptr<const IConjuntoDados> principal)
        : m_rel(r), m_m(m), m_op(o), m_principal(std::move(principal)) {}

    TDocumentoRelatorio Executa() {
        prepara();
        m_passo = 1;
        TDocumentoRelatorio d = passo();
        if (m_m.duasPassagens) {
            m_totalPaginas = d.NumPaginas();
            // Kept aside because passo() clears m_linhasPorPagina; linhasEscopo() uses it for page
            // totals in the second pass.
            m_linhasPass1 = m_linhasPorPagina;
            m_passo = 2;
            d = passo();
        }
        // Page variables are filled in once the page count is final.
        for (const auto& v : m_variaveis) d.paginas[v.pagina].itens[v.item].texto = textoVariavel(*v.modelo, v.pagina + 1, d.NumPaginas());
        return d;
    }

    // IContextoImpressao
    QVariant ValorCorrente(const QString& dados, const QString& coluna) const override {
        // An unnamed set, or the one the band is printed over, is read at the current row. Other
        // sets have no current row here and are read at their first; an unknown one gives an
        // invalid value.
        if (dados.isEmpty() || dados.compare(m_ctx.nomeDados, Qt::CaseInsensitive) == 0)
            return m_ctx.dados ? m_ctx.dados->Valor(m_ctx.linha, coluna) : QVariant();
        const IConjuntoDados* c = conjunto(dados);
        return c ? c->Valor(0, coluna) : QVariant();
    }
    bool TemColuna(const QString& dados, const QString& coluna) const override {
        const IConjuntoDados* c = dados.isEmpty() || dados.compare(m_ctx.nomeDados, Qt::CaseInsensitive) == 0 ? m_ctx.dados : conjunto(dados);
        return c && c->IndiceColuna(coluna) >= 0;
    }
    // The text the component got when last prepared in this pass. A component asking for one that
    // comes later in the band gets that one's previous text, or an empty one the first time.
    QString TextoComponente(const QString& nome) const override { return m_textos.value(nome.toLower()); }
    // Pages are appended as they begin, so their count is the number of the current one. A band is
    // prepared before it is known whether it fits, so its callbacks see the page on which the
    // preparation took place.
    int Pagina() const override { return m_doc.NumPaginas(); }
    // Zero throughout the first pass: callbacks that use the total have to cope with that.
    int TotalPaginas() const override { return m_passo == 2 ? m_totalPaginas : 0; }
    int Passo() const override { return m_passo; }
    QString Destino() const override { return m_op.destino; }
    // Gives callbacks a writable setting for a component, found by name without regard to case, or
    // null for an unknown name. The first request creates it from the template's values; from then
    // on ajusta() applies it each time the component is prepared, until the pass ends.
    TAjusteComponente* Componente(const QString& nome) const override {
        const QString k = nome.toLower();
        auto it = m_ajustes.find(k);
        if (it == m_ajustes.end()) {
            const TComponenteModelo* c = m_porNome.value(k);
            if (!c) return nullptr;
            it = m_ajustes.emplace(k, TAjusteComponente{c->visivel, c->esquerda, c->topo, c->largura, c->altura}).first;
        }
        // A call counts as a touch even if the caller only reads, since it receives a writable
        // pointer. The number is that of the component being prepared, which lets poeBanda() find
        // the components prepared before it.
        m_tocados[k] = m_ordem;
        return &it->second;
    }
    // Counts the whole set, even while a sub-report is printing only the rows linked to its
    // master.
    int NumLinhas(const QString& dados) const override {
        const IConjuntoDados* c = conjunto(dados);
        return c ? c->NumLinhas() : 0;
    }
    double LarguraColuna() const override { return m_ctx.larguraColuna > 0 ? m_ctx.larguraColuna : m_m.LarguraUtil(); }

private:
    // A page variable to be filled in at the end. It holds positions, not pointers, because the
    // lists still grow and passo() returns a copy of the document.
    struct Variavel {
        int pagina, item;
        const TComponenteModelo* modelo;
    };

    const TRelatorio& m_rel;
    const TModeloRelatorio& m_m;
    TOpcoesGeracao m_op;
    std::shared_ptr<const IConjuntoDados> m_principal;
    int m_n = 0;
    // The range runs from m_inicio up to, not including, m_fim.
    std::vector<std::vector<int>> m_inicio, m_fim;  // per group level and row: its instance's range
    int m_passo = 1;
    int m_totalPaginas = 0;
    TDocumentoRelatorio m_doc;
    // Where the next band starts, in millimetres from the top of the sheet.
    double m_y = 0;
    // Whether this page holds a body band yet. Without one a break would gain no room, so none is
    // made.
    bool m_corpoNaPagina = false;
    // Main rows whose detail was placed on the current page; fechaPagina() files them in
    // m_linhasPorPagina.
    std::vector<int> m_linhasPagina;
    std::vector<std::vector<int>> m_linhasPorPagina, m_linhasPass1;
    std::vector<Variavel> m_variaveis;
    QHash<QString, QString> m_textos;
    Ctx m_ctx;
    // The main row that page headers and footers read, since they are not tied to a row of their
    // own; -1 without data.
    int m_linhaCorrente = -1;
    bool m_noDetalhe = false;  // a page break inside the detail repeats the headers of the groups that go on
    // Headers of the sub-report groups in progress, one per level (null: not repeated on a new page).
    std::vector<std::pair<const TBandaModelo*, Ctx>> m_repeteSub;
    bool m_parado = false;  // the page limit was reached: nothing more goes on the pages
    double m_topoUltimaBanda = 0;  // where the last band placed starts on its page
    QHash<QString, const TComponenteModelo*> m_porNome;  // lower-case name: the first of that name
    // What callbacks set on components by name, for the rest of the pass (std::map: stable addresses).
    mutable std::map<QString, TAjusteComponente> m_ajustes;
    // Components reached through Componente() while a band is prepared, with when: one prepared
    // before that takes the setting in this print too.
    mutable QHash<QString, int> m_tocados;
    // Grows with each component prepared and is not reset between passes; only the order of the
    // numbers counts.
    int m_ordem = 0;

    // Registers the components of a band and, recursively, those of the bands inside its
    // sub-reports. When a name occurs twice the first one wins, so the order of the calls in
    // prepara() decides which component Componente() reaches.
    void indexa(const TBandaModelo* b) {
        if (!b) return;
        for (const TComponenteModelo& c : b->componentes) {
            if (!c.nome.isEmpty() && !m_porNome.contains(c.nome.toLower())) m_porNome.insert(c.nome.toLower(), &c);
            for (const auto& sub : {c.subTitulo, c.subCabecalho, c.subDetalhe, c.subSumario}) indexa(sub.get());
            for (const TGrupoModelo& g : c.subGrupos) {
                indexa(g.cabecalho.get());
                indexa(g.rodape.get());
            }
        }
    }
    // Applies all five fields at once: those a callback left alone still carry the template's
    // values and replace whatever the component had.
    void ajusta(Preparado& p) const {
        if (m_ajustes.empty() || p.modelo->nome.isEmpty()) return;
        const auto it = m_ajustes.find(p.modelo->nome.toLower());
        if (it == m_ajustes.end()) return;
        p.visivel = it->second.visivel;
        p.esquerda = it->second.esquerda;
        p.topo = it->second.topo;
        p.largura = it->second.largura;
        p.altura = it->second.altura;
    }

    // The main set has to come from m_principal, which may carry the computed columns; the report
    // holds the plain one. The raw pointer stays valid because the report keeps its own reference
    // to the set.
    const IConjuntoDados* conjunto(const QString& nome) const {
        if (nome.isEmpty() || nome.compare(m_m.dados, Qt::CaseInsensitive) == 0) return m_principal.get();
        return m_rel.Dados(nome).get();
    }

    // The lowest point body bands may reach, and where the footer starts. A 297 mm sheet with a 10
    // mm bottom margin and a 12 mm footer gives 275; a hidden footer leaves its space to the body.
    double limite() const { return m_m.AlturaFolha() - m_m.margemBase - (visivel(m_m.rodape) ? m_m.rodape->altura : 0); }
    static bool visivel(const std::shared_ptr<TBandaModelo>& b) { return b && b->visivel; }

    // Indexes the components by name and works out which rows each group instance covers. Both
    // hold for the two passes, since neither depends on the pages.
    void prepara() {
        for (const auto& b : {m_m.cabecalho, m_m.titulo, m_m.detalhe, m_m.sumario, m_m.rodape}) indexa(b.get());
        for (const TGrupoModelo& g : m_m.grupos) {
            indexa(g.cabecalho.get());
            indexa(g.rodape.get());
        }
        m_n = m_principal->NumLinhas();
        const size_t g = m_m.grupos.size();
        m_inicio.assign(g, std::vector<int>(size_t(m_n)));
        m_fim.assign(g, std::vector<int>(size_t(m_n)));
        for (size_t k = 0; k < g; ++k) {
            int inicio = 0;
            // Runs one step past the last row to close the instance still open. For the values A A
            // B, rows 0 and 1 get the range 0 to 2 and row 2 gets 2 to 3.
            for (int i = 0; i <= m_n; ++i) {
                // "<=" because a change in an outer group also ends the inner ones, even where
                // their own value stays the same.
                if (i == m_n || (i > 0 && primeiraQuebra(i) <= int(k))) {
                    for (int j = inicio; j < i; ++j) m_fim[k][size_t(j)] = i;
                    inicio = i;
                }
                if (i < m_n) m_inicio[k][size_t(i)] = inicio;
            }
        }
    }

    // The outermost group whose value changes between row i-1 and i; the group count when none.
    int primeiraQuebra(int i) const {
        // Looks only at neighbouring rows, so the data must arrive sorted by the groups: a value
        // that comes back later opens a new instance. Row i-1 must exist, hence the i > 0 guards
        // of the callers.
        for (size_t k = 0; k < m_m.grupos.size(); ++k) {
            const QString& c = m_m.grupos[k].campo;
            if (!iguais(m_principal->Valor(i - 1, c), m_principal->Valor(i, c))) return int(k);
        }
        return int(m_m.grupos.size());
    }

    // Lays out the whole report once. For each row it closes the groups that ended, opens those
    // that begin and prints the detail. It starts from an empty document and drops the settings
    // callbacks made, so the second pass depends on the first only through the page count and the
    // rows per page.
    TDocumentoRelatorio passo() {
        m_doc = TDocumentoRelatorio();
        m_doc.titulo = m_rel.Titulo();
        m_doc.arquivoModelo = m_m.arquivo;
        m_doc.largura = m_m.LarguraFolha();
        m_doc.altura = m_m.AlturaFolha();
        m_doc.paisagem = m_m.paisagem;
        m_linhasPorPagina.clear();
        m_variaveis.clear();
        m_textos.clear();
        m_repeteSub.clear();
        m_ajustes.clear();
        m_parado = false;
        const int G = int(m_m.grupos.size());
        // Set before the first page opens, because the header and the title already read this row.
        m_linhaCorrente = m_n > 0 ? 0 : -1;
        novaPagina();
        for (int i = 0; i < m_n; ++i) {
            // Row 0 opens all the groups. Later, with two groups where only the inner value
            // changes, q is 1: the inner footer and header are printed and the outer group goes
            // on.
            const int q = i == 0 ? 0 : primeiraQuebra(i);
            // Footers go from the inner group outwards and use row i-1. m_linhaCorrente moves on
            // only afterwards, so a page break caused by a footer still shows the row of the group
            // being closed.
            if (i > 0)
                for (int g = G - 1; g >= q; --g) rodapeGrupo(g, i - 1);
            m_linhaCorrente = i;
            for (int g = q; g < G; ++g) {
                // Only when the page already has body bands, otherwise the first group would leave
                // a page with nothing but headers.
                if (m_m.grupos[size_t(g)].novaPagina && m_corpoNaPagina) quebraPagina();
                poeBanda(m_m.grupos[size_t(g)].cabecalho.get(), ctxPrincipal(i, TTipoBanda::CabecalhoGrupo, m_m.grupos[size_t(g)].nome));
            }
            m_noDetalhe = true;
            poeBanda(m_m.detalhe.get(), ctxPrincipal(i, TTipoBanda::Detalhe));
            m_noDetalhe = false;
        }
        if (m_n > 0)
            for (int g = G - 1; g >= 0; --g) rodapeGrupo(g, m_n - 1);
        // Reads the last row; without rows the index is -1, so fields come out empty while a sum
        // gives 0.
        poeBanda(m_m.sumario.get(), ctxPrincipal(m_n - 1, TTipoBanda::Sumario));
        // quebraPagina() closes the earlier pages; the last one is closed here.
        fechaPagina();
        return m_doc;
    }

    void rodapeGrupo(int g, int linha) {
        poeBanda(m_m.grupos[size_t(g)].rodape.get(), ctxPrincipal(linha, TTipoBanda::RodapeGrupo, m_m.grupos[size_t(g)].nome));
    }

    Ctx ctxPrincipal(int linha, TTipoBanda tipo, const QString& grupo = {}) const {
        Ctx c;
        c.dados = m_principal.get();
        c.nomeDados = m_m.dados;
        c.linha = linha;
        c.tipo = tipo;
        c.grupo = grupo;
        return c;
    }

    // Starts a page with the header, the title on the first page only, and then the headers of
    // groups that continue. They are placed with corpo false, so they neither break the page nor
    // count as body.
    void novaPagina() {
        m_doc.paginas.append(TPaginaRelatorio());
        m_y = m_m.margemTopo;
        m_corpoNaPagina = false;
        m_linhasPagina.clear();
        if (visivel(m_m.cabecalho)) poeBanda(m_m.cabecalho.get(), ctxPrincipal(m_linhaCorrente, TTipoBanda::Cabecalho), false);
        if (m_doc.NumPaginas() == 1 && visivel(m_m.titulo))
            poeBanda(m_m.titulo.get(), ctxPrincipal(m_linhaCorrente, TTipoBanda::Titulo), false);
        if (m_noDetalhe && m_linhaCorrente >= 0) {
            // Cleared meanwhile: a sub-report inside a repeated header may itself break the page
            // and would otherwise repeat these headers again.
            const bool antes = m_noDetalhe;
            m_noDetalhe = false;
            // A group that begins at the current row is left out, since its header has only just
            // been printed. For a group over rows 4 to 9, a break in the detail of row 4 repeats
            // nothing and one in row 6 repeats the header.
            for (size_t g = 0; g < m_m.grupos.size(); ++g)
                if (m_m.grupos[g].repeteCabecalho && m_inicio[g][size_t(m_linhaCorrente)] < m_linhaCorrente)
                    poeBanda(m_m.grupos[g].cabecalho.get(), ctxPrincipal(m_linhaCorrente, TTipoBanda::CabecalhoGrupo, m_m.grupos[g].nome), false);
            m_noDetalhe = antes;
        }
        // A copy, because a repeated band with sub-reports of its own changes m_repeteSub during
        // the loop.
        const auto repete = m_repeteSub;
        for (const auto& [banda, ctx] : repete)
            if (banda) poeBanda(banda, ctx, false);
    }

    // False, and nothing more is laid out, when the page limit is reached.
    bool quebraPagina() {
        if (m_parado) return false;
        // With a limit of 3, the break that would open page 4 sets m_parado instead. From then on
        // poeBanda() ignores body bands, while the footer of page 3 is still printed by the final
        // fechaPagina().
        if (m_m.limitePaginas > 0 && m_doc.NumPaginas() >= m_m.limitePaginas) {
            m_parado = true;
            return false;
        }
        // The old page is closed first: its footer totals need m_linhasPagina, which novaPagina()
        // empties.
        fechaPagina();
        novaPagina();
        return true;
    }

    // Puts the footer at its fixed place, however far down the body went, and files the page's
    // rows. It must run exactly once per page, so that a position in m_linhasPorPagina is also the
    // page index.
    void fechaPagina() {
        if (visivel(m_m.rodape)) {
            m_y = limite();
            poeBanda(m_m.rodape.get(), ctxPrincipal(m_linhaCorrente, TTipoBanda::Rodape), false);
        }
        m_linhasPorPagina.push_back(m_linhasPagina);
    }

    // Rows a calculation adds up.
    std::vector<int> linhasEscopo(const TComponenteModelo& c, const Ctx& ctx) const {
        QString escopo = c.escopo.toLower();
        // Without a scope in the template the place decides: a sub-report adds up its own rows, a
        // group band its group, a page header or footer its page, and other bands the whole
        // report.
        if (escopo.isEmpty()) {
            if (ctx.sub) escopo = QStringLiteral("subrelatorio");
            else if (ctx.tipo == TTipoBanda::CabecalhoGrupo || ctx.tipo == TTipoBanda::RodapeGrupo) escopo = ctx.grupo.toLower();
            else if (ctx.tipo == TTipoBanda::Cabecalho || ctx.tipo == TTipoBanda::Rodape) escopo = QStringLiteral("pagina");
            else escopo = QStringLiteral("relatorio");
        }
        const int n = ctx.dados ? ctx.dados->NumLinhas() : 0;
        std::vector<int> linhas;
        if (escopo == QLatin1String("pagina") && !ctx.sub) {
            const int p = m_doc.NumPaginas() - 1;
            // A page header is printed before the rows below it, so in the first pass its page
            // total has nothing to add up. The second pass takes the rows the first one put on the
            // same page.
            if (m_passo == 2 && p < int(m_linhasPass1.size())) linhas = m_linhasPass1[size_t(p)];
            else linhas = m_linhasPagina;
            // poeBanda() records the row only after the band is placed, so the row being printed
            // is added here, unless the first pass already listed it.
            if (ctx.tipo == TTipoBanda::Detalhe && ctx.linha >= 0 &&
                std::find(linhas.begin(), linhas.end(), ctx.linha) == linhas.end())
                linhas.push_back(ctx.linha);
        } else if (escopo == QLatin1String("relatorio") || escopo == QLatin1String("subrelatorio") || ctx.sub) {
            for (int i = 0; i < n; ++i) linhas.push_back(i);
        } else {
            // The scope names a group. An unknown name, or a band without a row, falls back to all
            // the rows.
            int k = -1;
            for (size_t g = 0; g < m_m.grupos.size(); ++g)
                if (m_m.grupos[g].nome.compare(escopo, Qt::CaseInsensitive) == 0) k = int(g);
            if (k < 0 || ctx.linha < 0) {
                for (int i = 0; i < n; ++i) linhas.push_back(i);
            } else {
                // For a group over rows 2 to 6 a footer adds up all five; in the detail of row 3
                // the filter below leaves rows 2 and 3.
                for (int i = m_inicio[size_t(k)][size_t(ctx.linha)]; i < m_fim[size_t(k)][size_t(ctx.linha)]; ++i) linhas.push_back(i);
            }
        }
        // In the detail band a calculation is a running one.
        if (ctx.tipo == TTipoBanda::Detalhe && ctx.linha >= 0)
            linhas.erase(std::remove_if(linhas.begin(), linhas.end(), [&](int l) { return l > ctx.linha; }), linhas.end());
        return linhas;
    }

    // Works out the component's function over the rows in scope. For the values 2, null and 4,
    // "contagem" gives 2 with a column and 3 without one, "soma" 6 and "media" 3. A function name
    // not tested for here ends up as the maximum.
    QVariant calcula(const TComponenteModelo& c, const Ctx& ctx) const {
        const std::vector<int> linhas = linhasEscopo(c, ctx);
        const QString f = c.funcao;
        if (f == QLatin1String("contagem")) {
            if (c.campo.isEmpty()) return qlonglong(linhas.size());
            qlonglong n = 0;
            for (int l : linhas)
                if (!ctx.dados->Valor(l, c.campo).isNull()) ++n;
            return n;
        }
        double soma = 0;
        bool algum = false, inteiro = true;
        double minimo = 0, maximo = 0;
        qlonglong conta = 0;
        for (int l : linhas) {
            const QVariant v = ctx.dados->Valor(l, c.campo);
            // Nulls are skipped, not taken as zero: they affect neither the average nor the
            // minimum.
            if (v.isNull() || !v.isValid()) continue;
            if (!ehInteiro(v)) inteiro = false;
            const double x = v.toDouble();
            // The first value sets both ends; starting from 0 would give a minimum of 0 for 5 and
            // 7.
            if (!algum) minimo = maximo = x;
            minimo = std::min(minimo, x);
            maximo = std::max(maximo, x);
            soma += x;
            ++conta;
            algum = true;
        }
        if (f == QLatin1String("media")) return conta ? QVariant(soma / double(conta)) : QVariant();
        // Nothing to add up sums to 0, whereas a minimum or maximum of nothing is null and prints
        // as empty text.
        if (!algum) return f == QLatin1String("soma") ? QVariant(0) : QVariant();
        const double r = f == QLatin1String("soma") ? soma : f == QLatin1String("minimo") ? minimo : maximo;
        // Integer columns give an integer back, so that without a mask it prints as one. Beyond
        // this size a double no longer holds every integer exactly, and the result stays a double.
        if (inteiro && std::abs(r) < 9e15) return qlonglong(std::llround(r));
        return r;
    }

    // The font at the measuring resolution, ten pixels to the point (10.5 pt is 105 px). Because
    // it does not depend on the output device, line wraps are measured alike for screen, printer
    // and PDF.
    static QFont fonteMedida(const TComponenteModelo& c) {
        QFont f(c.fonte.nome);
        f.setPixelSize(std::max(1, int(std::lround(c.fonte.tamanho * 10))));
        f.setBold(c.fonte.negrito);
        f.setItalic(c.fonte.italico);
        return f;
    }

    double alturaTexto(const Preparado& p) const {
        const QFontMetricsF fm(fonteMedida(*p.modelo));
        // The width is the frame's, 50 mm being 1417 px; the huge height lets the text wrap into
        // as many lines as it needs.
        const QRectF r = fm.boundingRect(QRectF(0, 0, p.largura * kPxPorMm, 1e7), int(Qt::TextWordWrap | p.modelo->alinhamento), p.texto);
        return r.height() / kPxPorMm;
    }

    // A text in the template takes precedence over the kind of variable, and both end up as a
    // pattern with placeholders: "{pagina}/{total}" on page 2 of 7 gives "2/7". An unknown kind
    // gives an empty text.
    QString textoVariavel(const TComponenteModelo& c, int pagina, int total) const {
        const QDateTime agora = QDateTime::currentDateTime();
        const QString v = c.variavel.toLower();
        QString t;
        if (!c.texto.isEmpty()) t = c.texto;
        else if (v == "pagina") t = QStringLiteral("{pagina}");
        else if (v == "totalpaginas") t = QStringLiteral("{total}");
        else if (v == "paginadetotal") t = QStringLiteral("Página {pagina} de {total}");
        else if (v == "data") t = QStringLiteral("{data}");
        else if (v == "hora") t = QStringLiteral("{hora}");
        else if (v == "datahora") t = QStringLiteral("{data} {hora}");
        t.replace(QLatin1String("{pagina}"), QString::number(pagina));
        t.replace(QLatin1String("{total}"), QString::number(total));
        t.replace(QLatin1String("{data}"), agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        t.replace(QLatin1String("{hora}"), agora.time().toString(QStringLiteral("hh:mm:ss")));
        return t;
    }

    // Resolves one component for the current row. The order matters: first the value, then
    // settings made by name, then the component's own callbacks, which may override both, and last
    // the shrinking of the font to the final text. The text is recorded for TextoComponente() even
    // if the component turns out hidden.
    Preparado preparaComponente(const TComponenteModelo& c, const Ctx& ctx) {
        Preparado p{&c, {}, {}, c.fonte.cor, c.visivel, c.esquerda, c.topo, c.largura, c.altura, c.fonte.sublinhado, c.fonte.tamanho};
        p.negrito = c.fonte.negrito;
        // A component naming the data set it is printed over (a sub-report's own fields) reads
        // the current row of it, not the set's first row.
        const bool doContexto = c.dados.isEmpty() || c.dados.compare(ctx.nomeDados, Qt::CaseInsensitive) == 0;
        const IConjuntoDados* dados = doContexto ? ctx.dados : conjunto(c.dados);
        // A set other than the band's has no row matching this one, so its first row is read.
        const int linha = doContexto || dados == ctx.dados ? ctx.linha : 0;
        switch (c.tipo) {
        case TTipoComponente::Rotulo: p.texto = c.texto; break;
        case TTipoComponente::Campo:
        case TTipoComponente::Memo:
            if (!c.campo.isEmpty()) {
                // Without a row the value is null and the text empty.
                p.valor = dados && linha >= 0 ? dados->Valor(linha, c.campo) : QVariant();
                p.texto = FormataValorRelatorio(p.valor, c.formato);
            } else p.texto = c.texto;
            break;
        case TTipoComponente::Calculo:
            p.valor = dados ? calcula(c, Ctx{dados, ctx.nomeDados, linha, ctx.tipo, ctx.grupo, ctx.sub, ctx.x0}) : QVariant();
            p.texto = FormataValorRelatorio(p.valor, c.formato);
            break;
        case TTipoComponente::Variavel:
            // Provisional, so that callbacks and measuring have a text; Executa() replaces it once
            // the number of pages is known.
            p.texto = textoVariavel(c, m_doc.NumPaginas(), TotalPaginas());
            break;
        case TTipoComponente::Marca: {
            // a column decides when there is one; the print callbacks may tick ("X") or clear it
            const QVariant v = !c.campo.isEmpty() && dados && linha >= 0 ? dados->Valor(linha, c.campo) : QVariant();
            p.texto = (v.isValid() && !v.isNull() ? ValorMarcado(v) : c.marcada) ? TextoMarcado() : QString();
            break;
        }
        default: break;
        }
        p.chave = c.tag;
        // Numbered before the callbacks run, so their Componente() calls are recorded under this
        // number. A component that touches itself gets an equal number, not a greater one, and is
        // not adjusted a second time.
        p.ordem = ++m_ordem;
        ajusta(p);
        if (c.aoObterTexto.size() || c.aoImprimir.size() || c.aoCriarComando.size()) {
            TComponenteImpresso ci{c, *this, c.dados.isEmpty() ? ctx.nomeDados : c.dados, p.texto, p.cor, p.visivel,
                                   p.esquerda, p.topo, p.largura, p.altura, p.sublinhado, p.tamanho};
            ci.negrito = p.negrito;
            // The text event comes first, so the print event sees the text it produced and can
            // still change it.
            if (auto* f = m_rel.EventoTexto(c.aoObterTexto)) (*f)(ci, ci.texto);
            if (auto* f = m_rel.Evento(c.aoImprimir)) (*f)(ci);
            // Read after the events, which may have changed it; for a clickable component the
            // command event then has the last word on the key.
            p.chave = ci.Tag();
            if (!c.aoClicar.isEmpty())
                if (auto* f = m_rel.EventoComando(c.aoCriarComando)) (*f)(ci, p.chave);
            p.texto = ci.texto;
            p.cor = ci.corFonte;
            p.visivel = ci.visivel;
            p.esquerda = ci.esquerda;
            p.topo = ci.topo;
            p.largura = ci.largura;
            p.altura = ci.altura;
            p.sublinhado = ci.sublinhado;
            // A size of zero or less from a callback is ignored and the previous one stays.
            if (ci.tamanhoFonte > 0) p.tamanho = ci.tamanhoFonte;
            p.fundo = ci.corFundo;
            p.negrito = ci.negrito;
        }
        if (c.encolheTexto && !c.quebraLinha && !p.texto.isEmpty() && p.largura > 0) {
            // a text wider than its frame takes a smaller font, down to 60 % of its size
            QFont f = fonteMedida(c);
            // Measured with the size and weight the callbacks left, not the template's.
            f.setPixelSize(std::max(1, int(std::lround(p.tamanho * 10))));
            f.setBold(p.negrito);
            const double largura = QFontMetricsF(f).horizontalAdvance(p.texto) / kPxPorMm;
            // A 10 pt text 60 mm wide in a 50 mm frame becomes 10 * 50 / 60 * 0.98 = 8.17 pt; the
            // 2 % is slack for rounding. At 100 mm the result would be 4.9, so the floor of 6 pt
            // applies.
            if (largura > p.largura) p.tamanho = std::max(p.tamanho * 0.6, p.tamanho * p.largura / largura * 0.98);
        }
        if (!c.nome.isEmpty()) m_textos[c.nome.toLower()] = p.texto;
        return p;
    }

    // Places one band at m_y: runs its event, prepares the components, works out the height,
    // breaks the page if needed, emits the items and then lays out the sub-reports, which call
    // back into this method. Headers, footers and repeated group headers pass corpo false: they
    // never break the page for themselves, and they are printed even after the page limit stopped
    // the body.
    void poeBanda(const TBandaModelo* b, const Ctx& ctxBanda, bool corpo = true) {
        if (!b || !b->visivel || (corpo && m_parado)) return;
        // Bands nest through page breaks and sub-reports, so each way out has to put the caller's
        // context back.
        const Ctx anterior = m_ctx;
        m_ctx = ctxBanda;
        TBandaImpressa bi{*b, *this, true};
        if (auto* f = m_rel.EventoBanda(b->aoImprimir)) (*f)(bi);
        // A band hidden by its event takes no space and leaves m_y alone.
        if (!bi.visivel) {
            m_ctx = anterior;
            return;
        }
        QList<Preparado> preparados;
        const auto tocadosAntes = m_tocados;
        // Only touches made while this band is prepared may adjust its components again; earlier
        // settings were already applied by preparaComponente().
        m_tocados.clear();
        for (const TComponenteModelo& c : b->componentes)
            if (c.tipo != TTipoComponente::SubRelatorio) preparados << preparaComponente(c, ctxBanda);
        QList<Preparado> itens;
        double h = b->altura;
        for (Preparado& p : preparados) {
            // set by a component of this band printed after it
            if (!m_tocados.isEmpty() && m_tocados.value(p.modelo->nome.toLower(), 0) > p.ordem) ajusta(p);
            // A hidden component does not stretch the band either.
            if (!p.visivel) continue;
            // Only wrapping memos grow. One placed at 2 mm that needs 14 mm makes an 8 mm band 16
            // mm high; other texts are cut at their frame.
            if (p.modelo->tipo == TTipoComponente::Memo && p.modelo->quebraLinha) {
                p.altura = std::max(p.altura, alturaTexto(p));
                h = std::max(h, p.topo + p.altura);
            }
            itens << p;
        }
        m_tocados = tocadosAntes;
        // The tolerance absorbs rounding from adding up millimetres, so a band that fits exactly
        // stays. A band taller than a page is placed on a fresh page and runs over, because a
        // break there would repeat without end.
        if (corpo && m_y + h > limite() + 1e-6 && m_corpoNaPagina) {
            if (!quebraPagina()) {
                m_ctx = anterior;
                return;
            }
            m_ctx = ctxBanda;
        }
        // Read after the break, which moves m_y below the new page's headers.
        const double y0 = m_y;
        m_topoUltimaBanda = y0;
        const double x0 = m_m.margemEsquerda + ctxBanda.x0;
        for (const Preparado& p : itens) emite(p, ctxBanda, x0, y0, nomeBanda(b->tipo));
        m_y = y0 + h;
        if (corpo) m_corpoNaPagina = true;
        // Recorded after the break, so the row counts for the page where its band starts.
        // Sub-report rows are left out, because page totals refer to the main data.
        if (ctxBanda.tipo == TTipoBanda::Detalhe && !ctxBanda.sub && ctxBanda.linha >= 0) m_linhasPagina.push_back(ctxBanda.linha);
        // A sub-report placed below another starts after it when the one above grew past its
        // top; once one has gone on to a new page, the next ones follow where it ended.
        const int paginaBanda = m_doc.NumPaginas();
        std::vector<std::pair<double, double>> postos;  // top in the template, end on the page
        double fimAnterior = 0;
        for (const TComponenteModelo& c : b->componentes) {
            if (c.tipo != TTipoComponente::SubRelatorio || !c.visivel) continue;
            // its print event may hide it for this row
            if (!c.aoImprimir.isEmpty() && m_rel.Evento(c.aoImprimir) && !preparaComponente(c, ctxBanda).visivel) continue;
            const double fimBanda = m_y;
            if (m_doc.NumPaginas() != paginaBanda) m_y = fimAnterior;
            else {
                // With the band at 40 and this sub-report at 20 in the template it would start at
                // 60; if one placed higher ended at 80, it starts at 80. Sub-reports with the same
                // top do not push each other and stay side by side.
                m_y = y0 + c.topo;
                for (const auto& [topo, fim] : postos)
                    if (topo < c.topo) m_y = std::max(m_y, fim);
            }
            if (m_doc.NumPaginas() > 0 && m_y < m_m.margemTopo) m_y = m_m.margemTopo;
            poeSubRelatorio(c, ctxBanda, ctxBanda.x0 + c.esquerda);
            postos.emplace_back(c.topo, m_y);
            fimAnterior = m_y;
            // While still on the band's page, the next band must clear the band itself as well as
            // its longest sub-report. After a page change the old end means nothing, and m_y stays
            // where the sub-report stopped.
            if (m_doc.NumPaginas() == paginaBanda) m_y = std::max(m_y, fimBanda);
        }
        m_ctx = anterior;
    }

    // The height a sub-report takes over its rows, from its bands' template heights (a text that
    // wraps may make it taller): what keeping it together needs.
    static double alturaSubRelatorio(const TComponenteModelo& c, const IConjuntoDados& linhas) {
        const auto h = [](const std::shared_ptr<TBandaModelo>& b) { return b && b->visivel ? b->altura : 0.0; };
        const int n = linhas.NumLinhas();
        double total = h(c.subTitulo) + h(c.subCabecalho) + h(c.subSumario);
        // With a column width the rows stand side by side and take the height of one; otherwise
        // four rows of 6 mm take 24.
        total += (c.larguraColuna > 0 ? std::min(n, 1) : n) * h(c.subDetalhe);
        for (const TGrupoModelo& g : c.subGrupos) {
            // One instance plus one for each change of the column; a group without a column has a
            // single one.
            int grupos = n > 0 ? 1 : 0;
            if (!g.campo.isEmpty())
                for (int i = 1; i < n; ++i) grupos += !iguais(linhas.Valor(i - 1, g.campo), linhas.Valor(i, g.campo));
            total += grupos * (h(g.cabecalho) + h(g.rodape));
        }
        return total;
    }

    // Prints the rows of another data set that belong to the master's row, with their own title,
    // header, groups and summary. Without matching rows nothing is printed, not even the title.
    void poeSubRelatorio(const TComponenteModelo& c, const Ctx& mestre, double x0) {
        const IConjuntoDados* det = conjunto(c.dados);
        if (!det) return;
        std::vector<int> linhas;
        for (int i = 0; i < det->NumLinhas(); ++i) {
            bool ok = true;
            // Every link has to match; without links, all the rows belong.
            for (const TLigacaoModelo& l : c.ligacao)
                if (!mestre.dados || !iguais(det->Valor(i, l.detalhe), mestre.dados->Valor(mestre.linha, l.mestre))) ok = false;
            if (ok) linhas.push_back(i);
        }
        if (linhas.empty()) return;
        // Lives only during this call, while the contexts below point to it. From here on row
        // numbers count within this selection.
        const TConjuntoDadosFiltrado filtrado(*det, linhas);
        Ctx ctx;
        ctx.dados = &filtrado;
        ctx.nomeDados = c.dados;
        ctx.sub = true;
        ctx.x0 = x0;
        // The component's column width comes first, then its own width, then the column of the
        // report around it; LarguraColuna() passes the result to callbacks.
        ctx.larguraColuna = c.larguraColuna > 0 ? c.larguraColuna : c.largura > 0 ? c.largura : mestre.larguraColuna;
        const int n = filtrado.NumLinhas();
        if (c.manterJunto && m_corpoNaPagina) {
            // what a fresh page offers below its header
            const double pagina = limite() - m_m.margemTopo - (visivel(m_m.cabecalho) ? m_m.cabecalho->altura : 0);
            const double altura = alturaSubRelatorio(c, filtrado);
            // Moves on only if that helps. With 250 mm of body and 50 left, a sub-report of 70
            // goes to the next page, while one of 300 starts here, as it would be split anyway.
            if (m_y + altura > limite() + 1e-6 && altura <= pagina + 1e-6) {
                if (!quebraPagina()) return;
                m_ctx = mestre;
            }
        }
        ctx.linha = 0;
        ctx.tipo = TTipoBanda::Titulo;
        poeBanda(c.subTitulo.get(), ctx);
        ctx.tipo = TTipoBanda::Cabecalho;
        poeBanda(c.subCabecalho.get(), ctx);
        const int G = int(c.subGrupos.size());
        // A nested sub-report finds the headers of the enclosing ones here. They stay below this
        // mark and must not be touched.
        const size_t base = m_repeteSub.size();
        auto grupo = [&](int g, int linha, bool cabecalho) {
            const TGrupoModelo& gr = c.subGrupos[size_t(g)];
            Ctx cg = ctx;
            cg.linha = linha;
            cg.tipo = cabecalho ? TTipoBanda::CabecalhoGrupo : TTipoBanda::RodapeGrupo;
            cg.grupo = gr.nome;
            // Drops this level and the deeper ones before printing, so a page break caused by this
            // very band does not repeat its own header.
            m_repeteSub.resize(base + size_t(g), {nullptr, cg});
            if (cabecalho) {
                poeBanda(gr.cabecalho.get(), cg);
                // Registered only once the header is printed. A group that does not repeat still
                // takes a place as null, so that position base + g always belongs to level g.
                m_repeteSub.push_back({gr.repeteCabecalho ? gr.cabecalho.get() : nullptr, cg});
            } else poeBanda(gr.rodape.get(), cg);
        };
        // The outermost group whose column changes between rows i-1 and i; a group without a column never breaks.
        auto quebra = [&](int i) {
            for (int g = 0; g < G; ++g) {
                const QString& campo = c.subGrupos[size_t(g)].campo;
                if (!campo.isEmpty() && !iguais(filtrado.Valor(i - 1, campo), filtrado.Valor(i, campo))) return g;
            }
            return G;
        };
        if (c.larguraColuna > 0) {
            // One column per row: the first places the band (a page break comes before it),
            // the others go beside it at the same height.
            ctx.tipo = TTipoBanda::Detalhe;
            double topo = 0, fim = 0;
            for (int i = 0; i < n; ++i) {
                ctx.linha = i;
                // With columns of 30 mm, row 2 stands 60 mm to the right of the first.
                ctx.x0 = x0 + i * c.larguraColuna;
                if (i > 0) m_y = topo;
                // Only the first row may break the page; a break at a later one would tear the
                // columns apart.
                poeBanda(c.subDetalhe.get(), ctx, i == 0);
                // Taken from the band, not from m_y before the call, because the first row may
                // have moved to a new page.
                if (i == 0) topo = m_topoUltimaBanda;
                fim = i == 0 ? m_y : std::max(fim, m_y);
            }
            // What follows starts below the tallest column.
            m_y = fim;
            return;
        }
        // The same sequence as in passo(): close from the inside out, open from the outside in,
        // then the detail.
        for (int i = 0; i < n; ++i) {
            const int q = i == 0 ? 0 : quebra(i);
            if (i > 0)
                for (int g = G - 1; g >= q; --g) grupo(g, i - 1, false);
            for (int g = q; g < G; ++g) grupo(g, i, true);
            ctx.tipo = TTipoBanda::Detalhe;
            ctx.linha = i;
            poeBanda(c.subDetalhe.get(), ctx);
        }
        for (int g = G - 1; g >= 0; --g) grupo(g, n - 1, false);
        // Must happen before the filtered set goes away, since the entries point to it, and before
        // the summary, so that a break there does not repeat group headers.
        m_repeteSub.resize(base);
        ctx.linha = n - 1;
        ctx.tipo = TTipoBanda::Sumario;
        poeBanda(c.subSumario.get(), ctx);
    }

    // Turns a prepared component into page items by adding the band's position, and appends them
    // in paint order. It also registers page variables and clickable areas. An image that cannot
    // be shown leaves neither an item nor an area.
    void emite(const Preparado& p, const Ctx& ctx, double x0, double y0, const QString& banda) {
        const TComponenteModelo& c = *p.modelo;
        TItemPagina it;
        it.nome = c.nome;
        it.banda = banda;
        it.ret = QRectF(x0 + p.esquerda, y0 + p.topo, p.largura, p.altura);
        it.fonte = c.fonte.nome;
        it.tamanho = p.tamanho;
        it.negrito = p.negrito;
        it.italico = c.fonte.italico;
        it.sublinhado = p.sublinhado;
        it.cor = p.cor;
        it.fundo = p.fundo.isValid() ? p.fundo : c.fundo;
        it.alinhamento = int(c.alinhamento);
        it.quebraLinha = c.quebraLinha;
        it.espessura = c.espessura;
        switch (c.tipo) {
        case TTipoComponente::Linha: {
            it.tipo = TTipoItem::Linha;
            // Lines and shapes use the component's own colour; the colour callbacks set is that of
            // the font.
            it.cor = c.cor;
            const QPointF a(x0 + p.esquerda, y0 + p.topo);
            // Lines are horizontal or vertical, and the longer side decides: a frame of 80 x 0.3
            // mm becomes a horizontal line of 80 along its top.
            it.ret = p.largura >= p.altura ? QRectF(a, QPointF(a.x() + p.largura, a.y())) : QRectF(a, QPointF(a.x(), a.y() + p.altura));
            break;
        }
        case TTipoComponente::Retangulo:
        case TTipoComponente::Elipse:
            it.tipo = c.tipo == TTipoComponente::Retangulo ? TTipoItem::Retangulo : TTipoItem::Elipse;
            it.cor = c.cor;
            it.preenchimento = p.fundo.isValid() ? p.fundo : c.preenchimento;
            break;
        case TTipoComponente::Marca: {
            // the box, and over it the mark as a centred text (a click in the preview toggles it)
            TItemPagina caixa = it;
            caixa.tipo = TTipoItem::Retangulo;
            caixa.cor = c.cor;
            caixa.preenchimento = p.fundo.isValid() ? p.fundo : c.fundo;
            caixa.espessura = c.espessura;
            // Appended before the mark so that it is painted underneath.
            m_doc.paginas.last().itens.append(caixa);
            it.tipo = TTipoItem::Texto;
            it.texto = p.texto;
            it.valor = !p.texto.isEmpty();
            // The box has painted the background already; filling it again with the text would
            // cover the box.
            it.fundo = QColor();
            it.alinhamento = int(Qt::AlignHCenter);
            it.negrito = true;
            break;
        }
        case TTipoComponente::Imagem: {
            it.tipo = TTipoItem::Imagem;
            if (!c.campo.isEmpty() && ctx.dados) {
                const QByteArray bytes = ctx.dados->Valor(ctx.linha, c.campo).toByteArray();
                if (EhDesenho(bytes)) {
                    // a vector drawing fills its frame; it has no pixels of its own
                    if (TamanhoDesenho(bytes).isEmpty()) return;
                    it.desenho = bytes;
                    // Shrinks the frame to the drawing's proportions with the top left corner in
                    // place.
                    if (c.manterProporcao) it.ret.setSize(TamanhoDesenho(bytes).scaled(it.ret.size(), Qt::KeepAspectRatio));
                    break;
                }
                it.imagem = QImage::fromData(bytes);
            } else if (!c.arquivo.isEmpty()) {
                QString arq = c.arquivo;
                // A relative picture path starts at the template's folder, not at the program's
                // current one.
                if (QFileInfo(arq).isRelative() && !m_m.arquivo.isEmpty()) arq = QFileInfo(m_m.arquivo).absolutePath() + '/' + arq;
                it.imagem.load(arq);
            }
            if (it.imagem.isNull()) return;
            if (!c.esticar) {
                // Natural size at the picture's own resolution.
                const double dpmX = it.imagem.dotsPerMeterX() > 0 ? it.imagem.dotsPerMeterX() : 3780;
                const double dpmY = it.imagem.dotsPerMeterY() > 0 ? it.imagem.dotsPerMeterY() : 3780;
                it.ret.setSize(QSizeF(it.imagem.width() / dpmX * 1000, it.imagem.height() / dpmY * 1000));
            } else if (c.manterProporcao && it.imagem.width() > 0 && it.imagem.height() > 0) {
                // A picture of 400 x 200 pixels in a 50 x 50 mm frame is drawn at 50 x 25.
                const QSizeF s = QSizeF(it.imagem.size()).scaled(it.ret.size(), Qt::KeepAspectRatio);
                it.ret.setSize(s);
            }
            break;
        }
        default:
            it.tipo = TTipoItem::Texto;
            it.texto = p.texto;
            it.valor = p.valor;
            break;
        }
        TPaginaRelatorio& pg = m_doc.paginas.last();
        pg.itens.append(it);
        // Taken after the append, so the index is that of the item just added.
        if (c.tipo == TTipoComponente::Variavel)
            m_variaveis.push_back({m_doc.NumPaginas() - 1, int(pg.itens.size()) - 1, &c});
        // Lines and shapes do not become clickable.
        if (!c.aoClicar.isEmpty() && (it.tipo == TTipoItem::Texto || it.tipo == TTipoItem::Imagem)) {
            TAreaClicavel a;
            a.ret = it.ret;
            a.acao = c.aoClicar;
            a.componente = c.nome;
            a.chave = p.chave;
            // The area carries its own copy of the row's values, computed columns included, so a
            // click can be handled without the data sets.
            if (ctx.dados && ctx.linha >= 0) {
                const QStringList cols = ctx.dados->Colunas();
                for (int i = 0; i < cols.size(); ++i) a.valores.insert(cols.at(i), ctx.dados->Valor(ctx.linha, i));
            }
            pg.areas.append(a);
        }
    }
};

// Changes the template it is given, so Gera() passes its own copy. Texts turn black and their
// backgrounds white; lines, shapes, marks and pictures keep their colours. Callbacks run later and
// can still set others.
void pretoBranco(TModeloRelatorio& m) {
    for (TBandaModelo* b : m.Bandas())
        for (TComponenteModelo& c : b->componentes) {
            switch (c.tipo) {
            case TTipoComponente::Rotulo: case TTipoComponente::Campo: case TTipoComponente::Memo:
            case TTipoComponente::Calculo: case TTipoComponente::Variavel:
                c.fonte.cor = Qt::black;
                if (c.fundo.isValid()) c.fundo = Qt::white;
                break;
            default: break;
            }
        }
}

}  // namespace

// Works on a deep copy, so later changes to the caller's template do not reach this report. The
// title starts as the template's name.
TRelatorio::TRelatorio(const TModeloRelatorio& modelo) : m_modelo(CopiaProfunda(modelo)), m_titulo(modelo.nome) {}

// Names are kept in lower case, here and in the lookups; a second set under the same name replaces
// the first.
void TRelatorio::DefineDados(const QString& nome, std::shared_ptr<const IConjuntoDados> dados) { m_dados[nome.toLower()] = std::move(dados); }

std::shared_ptr<const IConjuntoDados> TRelatorio::Dados(const QString& nome) const {
    auto it = m_dados.find(nome.toLower());
    return it == m_dados.end() ? nullptr : it->second;
}

// Null for an empty name or one without a callback, which callers take as "nothing to run". The
// pointer leads into the hash and holds only until the hash changes. The three lookups that follow
// work the same way.
const TEventoImpressao* TRelatorio::Evento(const QString& nome) const {
    if (nome.isEmpty()) return nullptr;
    auto it = m_eventos.constFind(nome.toLower());
    return it == m_eventos.constEnd() ? nullptr : &it.value();
}
const TEventoTexto* TRelatorio::EventoTexto(const QString& nome) const {
    if (nome.isEmpty()) return nullptr;
    auto it = m_eventosTexto.constFind(nome.toLower());
    return it == m_eventosTexto.constEnd() ? nullptr : &it.value();
}
const TEventoComando* TRelatorio::EventoComando(const QString& nome) const {
    if (nome.isEmpty()) return nullptr;
    auto it = m_eventosComando.constFind(nome.toLower());
    return it == m_eventosComando.constEnd() ? nullptr : &it.value();
}
const TEventoBanda* TRelatorio::EventoBanda(const QString& nome) const {
    if (nome.isEmpty()) return nullptr;
    auto it = m_eventosBanda.constFind(nome.toLower());
    return it == m_eventosBanda.constEnd() ? nullptr : &it.value();
}

// Lists the names the template mentions for band, print and text events that have no callback,
// each spelling once. Command events are not checked.
QStringList TRelatorio::EventosNaoLigados() const {
    QStringList r;
    auto junta = [&](const QString& n, bool ligado) {
        if (!n.isEmpty() && !ligado && !r.contains(n)) r << n;
    };
    // Bandas() needs a non-const template; the bands are only read here.
    for (TBandaModelo* b : const_cast<TModeloRelatorio&>(m_modelo).Bandas()) {
        junta(b->aoImprimir, EventoBanda(b->aoImprimir));
        for (const TComponenteModelo& c : b->componentes) {
            junta(c.aoImprimir, Evento(c.aoImprimir));
            junta(c.aoObterTexto, EventoTexto(c.aoObterTexto));
        }
    }
    return r;
}

// Generates the document without altering the report, so it can be called again with other
// options. Throws EvdErro when the main data set was not supplied.
TDocumentoRelatorio TRelatorio::Gera(const TOpcoesGeracao& opcoes) const {
    auto principal = DadosPrincipais();
    if (!principal) throw EvdErro(QStringLiteral("O relatório não tem os dados \"%1\".").arg(m_modelo.dados));
    // A copy for this run alone, so that black and white does not stick to the report. It must
    // outlive the generator below, which only refers to it.
    TModeloRelatorio m = CopiaProfunda(m_modelo);
    if (opcoes.pretoBranco) pretoBranco(m);
    if (!m.calculados.empty()) principal = std::make_shared<TConjuntoCalculado>(principal, m.calculados);
    TGerador g(*this, m, opcoes, principal);
    return g.Executa();
}

// The text of a value as printed: null gives an empty text, dates and times use the format or the
// Brazilian default, and numbers use the mask. Other types ignore the format.
QString FormataValorRelatorio(const QVariant& valor, const QString& formato) {
    if (!valor.isValid() || valor.isNull()) return {};
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate) return valor.toDate().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato);
    if (tipo == QMetaType::QDateTime)
        return valor.toDateTime().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : formato);
    if (tipo == QMetaType::QTime) return valor.toTime().toString(formato.isEmpty() ? QStringLiteral("hh:mm:ss") : formato);
    if (ehNumero(valor)) {
        if (formato.isEmpty()) {
            if (ehInteiro(valor)) return QString::number(valor.toLongLong());
            QLocale l = br;
            // Without a mask 1234.5 prints as "1234,5". Fifteen significant digits hide binary
            // noise, so 0.1 + 0.2 prints as "0,3".
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l.toString(valor.toDouble(), 'g', 15);
        }
        return FormataMascara(valor.toDouble(), formato);
    }
    return valor.toString();
}
