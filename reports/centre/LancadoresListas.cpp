// The launchers of the animal lists, cards, stock and gilt reports of the report centre, and the
// filter controls they read that the pages do not offer otherwise (found by name first, so a
// page that already has one keeps its own).
#include "reports/centre/LancadoresListas.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLAnalisesMatrizes.h"
#include "data/reports/mrSQLDesempenhoReprodutores.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "data/reports/mrSQLFichaMatriz.h"
#include "data/reports/mrSQLListasAnimais.h"
#include "data/reports/mrSQLPreDescarte.h"
#include "data/reports/mrSQLVendasAnimais.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/EventosRelatoriosHelper.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

// ---------------------------------------------------------------- rules without a window

QString ModeloListagem(const TEscolhaModelo& e) {
    const auto tres = [&e](const char* padrao, const char* semFornecedor, const char* resumido) {
        QString m = QString::fromLatin1(padrao);
        if (e.ocultaFornecedor) m = QString::fromLatin1(semFornecedor);
        if (e.resumo) m = QString::fromLatin1(resumido);
        return m;
    };
    switch (e.item) {
    case 2:
        switch (e.tipo) {
        case 0: return tres("mrMatrizesCompleto.rtm", "mrMatrizesCompleto2.rtm", "mrMatrizesResumido.rtm");
        case 1: return tres("mrMatrizesDescCompleto.rtm", "mrMatrizesDescCompleto2.rtm", "mrMatrizesResumido.rtm");
        // the by-cycle list offers no summary: its box leaves the template alone
        case 2: return e.ocultaFornecedor ? QStringLiteral("mrMatrizesPorCiclo2.rtm") : QStringLiteral("mrMatrizesPorCiclo.rtm");
        case 3: return tres("mrMatrizesGestCompleto.rtm", "mrMatrizesGestCompleto2.rtm", "mrMatrizesGestResumido.rtm");
        case 4: return tres("mrMatrizesLacCompleto.rtm", "mrMatrizesLacCompleto2.rtm", "mrMatrizesLacResumido.rtm");
        case 5: return tres("mrMatrizesVaziasCompleto.rtm", "mrMatrizesVaziasCompleto2.rtm", "mrMatrizesVaziasResumido.rtm");
        case 6: return QStringLiteral("MatrizesPreDescartadasCompleto.rtm");
        default: return {};
        }
    case 3:
        if (e.resumo) return QStringLiteral("mrMarrasResumido.rtm");
        return e.ocultaFornecedor ? QStringLiteral("mrMarras2.rtm") : QStringLiteral("mrMarras.rtm");
    case 4:
        switch (e.tipo) {
        case 0: return tres("mrReprodutores.rtm", "mrReprodutores2.rtm", "mrReprodutoresResumido.rtm");
        case 1: return tres("mrReprodutoresDesc.rtm", "mrReprodutoresDesc2.rtm", "mrReprodutoresResumido.rtm");
        case 2: return QStringLiteral("ReprodutoresPreDescartados.rtm");
        default: return {};
        }
    case 5: return QStringLiteral("mrFichaMatrizUnico.rtm");
    case 81: return e.reprodutor ? QStringLiteral("mrVendaReprodutor.rtm") : QStringLiteral("mrVendaMatriz.rtm");
    case 31: case 41: case 51: case 61:
        switch (e.tipo) {
        case 0: return QStringLiteral("mrFichaLoteResumida.rtm");
        case 1: return QStringLiteral("mrFichaLoteCompleta.rtm");
        case 2: return QStringLiteral("mrFichaLoteDeMovimentacao.rtm");
        default: return {};
        }
    case 75: return QStringLiteral("mrHistoricoLote.rtm");
    case 82: return e.faseBotao == 6 ? QStringLiteral("mrGeralLoteTerminacao.rtm") : QStringLiteral("mrGeralLote.rtm");
    case 83: case 84: return QStringLiteral("mrFichaHospital.rtm");
    default: return {};
    }
}

QString ModeloFichaReprodutor(int tipo, bool funcionarioObs, bool traducao) {
    const QString sufixo = traducao ? QStringLiteral("Trad") : QString();
    if (tipo == 1)
        return (funcionarioObs ? QStringLiteral("mrFichaReprodutorCompleta2") : QStringLiteral("mrFichaReprodutorCompleta")) + sufixo +
               QStringLiteral(".rtm");
    return QStringLiteral("mrFichaReprodutorResumida") + sufixo + QStringLiteral(".rtm");
}

QString ListaCiosMarra(const bool (&cios)[5]) {
    QString t;
    for (int i = 0; i < 5; ++i)
        if (cios[i]) t += QString::number(i + 1) + QLatin1Char(',');
    t.chop(t.isEmpty() ? 0 : 1);
    return t;
}

QString MatrizFichaEscolhida(const TFiltrosListasAnimais& f) {
    return f.matrizNoPlantel ? f.matrizPlantel.trimmed() : f.matrizForaPlantel.trimmed();
}

int MaximoProgressoEstoque(bool matrizes, bool machos, bool leitoes) {
    if (matrizes && machos && leitoes) return 8;
    return (matrizes ? 9 : 0) + (machos ? 9 : 0) + (leitoes ? 7 : 0);
}

QList<TModeloRelManejo> ModelosListasAnimais() {
    QList<TModeloRelManejo> r;
    const QStringList geral{QStringLiteral("ppGeral")};
    for (const char* m : {"mrMatrizesCompleto.rtm", "mrMatrizesCompleto2.rtm", "mrMatrizesResumido.rtm", "mrMatrizesDescCompleto.rtm",
                          "mrMatrizesDescCompleto2.rtm", "mrMatrizesPorCiclo.rtm", "mrMatrizesPorCiclo2.rtm",
                          "mrMatrizesGestCompleto.rtm", "mrMatrizesGestCompleto2.rtm", "mrMatrizesGestResumido.rtm",
                          "mrMatrizesLacCompleto.rtm", "mrMatrizesLacCompleto2.rtm", "mrMatrizesLacResumido.rtm",
                          "mrMatrizesVaziasCompleto.rtm", "mrMatrizesVaziasCompleto2.rtm", "mrMatrizesVaziasResumido.rtm",
                          "MatrizesPreDescartadasCompleto.rtm", "mrMarras.rtm", "mrMarras2.rtm", "mrMarrasResumido.rtm",
                          "mrReprodutores.rtm", "mrReprodutores2.rtm", "mrReprodutoresResumido.rtm", "mrReprodutoresDesc.rtm",
                          "mrReprodutoresDesc2.rtm", "ReprodutoresPreDescartados.rtm", "mrVendaMatriz.rtm",
                          "mrVendaReprodutor.rtm", "mrAnestro.rtm", "mrPrevisaoCioMarra.rtm", "mrCioMarra.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m), geral};
    r << TModeloRelManejo{QStringLiteral("mrFichaMatrizUnico.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"),
                           QStringLiteral("ppAux4")}};
    for (const char* m : {"mrFichaReprodutorCompleta.rtm", "mrFichaReprodutorCompleta2.rtm", "mrFichaReprodutorCompletaTrad.rtm",
                          "mrFichaReprodutorCompleta2Trad.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m),
                              {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3")}};
    for (const char* m : {"mrFichaReprodutorResumida.rtm", "mrFichaReprodutorResumidaTrad.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m), {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux3")}};
    r << TModeloRelManejo{QStringLiteral("mrEstoqueCompleto.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppEstoque"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"),
                           QStringLiteral("ppAux3"), QStringLiteral("ppAux4")}};
    r << TModeloRelManejo{QStringLiteral("mrRetencoesLeitoas.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppMetaRetencao")}};
    return r;
}

std::shared_ptr<const IConjuntoDados> UmaFichaPorPagina(const IConjuntoDados& linhas) {
    const QStringList colunas = linhas.Colunas();
    int pagina = -1, matriz = -1;
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i].compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0) pagina = i;
        if (colunas[i].compare(QLatin1String("cdMatriz"), Qt::CaseInsensitive) == 0) matriz = i;
    }
    auto r = std::make_shared<TConjuntoDadosMemoria>(colunas);
    int n = 0;
    QVariant anterior;
    for (int l = 0; l < linhas.NumLinhas(); ++l) {
        QVariantList v;
        for (int i = 0; i < colunas.size(); ++i) v << linhas.Valor(l, i);
        if (matriz >= 0 && (l == 0 || v[matriz] != anterior)) ++n;
        if (matriz >= 0) anterior = v[matriz];
        if (pagina >= 0) v[pagina] = n;
        r->AdicionaLinha(v);
    }
    return r;
}

// ---------------------------------------------------------------- the pages' controls

namespace {

QWidget* pagina(TfmrRelManejo& j, const char* nome) { return j.findChild<QWidget*>(QLatin1String(nome)); }

template <class T>
T* achado(QWidget* pai, const char* nome) {
    return pai ? pai->findChild<T*>(QLatin1String(nome)) : nullptr;
}

void poe(QWidget* pai, QWidget* w) {
    if (pai && pai->layout()) pai->layout()->addWidget(w);
}

QWidget* linha(QWidget* pai, const char* nome) {
    auto* w = new QWidget(pai);
    w->setObjectName(QLatin1String(nome));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    poe(pai, w);
    return w;
}

QGroupBox* caixa(QWidget* pai, const char* nome, const QString& titulo) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    new QVBoxLayout(g);
    poe(pai, g);
    return g;
}

TvdCheckBox* marca(QWidget* pai, const char* nome, const QString& texto, bool marcada = false) {
    if (auto* c = achado<TvdCheckBox>(pai, nome)) return c;
    auto* c = new TvdCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->SetChecked(marcada);
    c->setMinimumHeight(18);
    poe(pai, c);
    return c;
}

TvdRadioGroup* grupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, int indice = 0) {
    if (auto* r = achado<TvdRadioGroup>(pai, nome)) return r;
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(titulo);
    r->SetItems(itens);
    r->SetItemIndex(indice);
    r->setMinimumHeight(22 + 20 * int(itens.size()));
    poe(pai, r);
    return r;
}

TvdEdit* numero(QWidget* pai, const char* nome, int digitos) {
    auto* e = new TvdEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(digitos);
    e->setMaximumWidth(50);
    poe(pai, e);
    return e;
}

TvdDate* data(QWidget* pai, const char* nome) {
    auto* e = new TvdDate(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaximumWidth(110);
    poe(pai, e);
    return e;
}

QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome = "") {
    auto* l = new QLabel(texto, pai);
    if (*nome) l->setObjectName(QLatin1String(nome));
    poe(pai, l);
    return l;
}

// A range "caption [a] até [b]" on one line.
void faixa(QWidget* pai, const char* nomeLinha, const QString& legenda, const char* nomeI, const char* nomeF, int digitos,
           const QString& ate = QStringLiteral("até")) {
    if (achado<TvdEdit>(pai, nomeI)) return;
    QWidget* l = linha(pai, nomeLinha);
    auto* lb = rotulo(l, legenda);
    lb->setBuddy(numero(l, nomeI, digitos));
    rotulo(l, Traduz(ate));
    numero(l, nomeF, digitos);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
}

void periodo(QWidget* pai, const char* nomeCaixa, const QString& titulo, const char* nomeI, const char* nomeF) {
    if (achado<TvdDate>(pai, nomeI)) return;
    QGroupBox* g = caixa(pai, nomeCaixa, titulo);
    QWidget* l = linha(g, "");
    data(l, nomeI);
    rotulo(l, Traduz(QStringLiteral("até")));
    data(l, nomeF);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
}

TvdSearch* pesquisa(QWidget* pai, const char* nome, const QString& legenda, const std::function<void(TvdSearch*)>& configura) {
    if (auto* s = achado<TvdSearch>(pai, nome)) return s;
    QWidget* l = linha(pai, "");
    auto* lb = rotulo(l, legenda, (QByteArray("lb") + nome).constData());
    auto* s = new TvdSearch(l);
    s->setObjectName(QLatin1String(nome));
    s->setMaximumWidth(260);
    l->layout()->addWidget(s);
    lb->setBuddy(s);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
    configura(s);
    return s;
}

void configuraRaca(TvdSearch* s) {
    TPresetPesquisa p;
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Raças"));
    p.vdTableName = QStringLiteral("emrRaca");
    p.vdPrimaryKeyName = QStringLiteral("cdRaca");
    p.colunas = {{QStringLiteral("cdRaca"), Traduz(QStringLiteral("Código")), 45}, {QStringLiteral("nmRaca"), Traduz(QStringLiteral("Nome")), 150}};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("cdRaca"), QStringLiteral("nmRaca")};
    p.vdOrderFields = {QStringLiteral("nmRaca")};
    AplicaPresetPesquisa(s, p);
}

void configuraFornecedor(TvdSearch* s) {
    TPresetPesquisa p;
    ConfiguraPesquisaEntidadeDocumento(p, QStringLiteral("S"));
    AplicaPresetPesquisa(s, p);
    s->Config.vdSQL.clear();
    mrSQLFirebird.RetornaEntidades(s->Config.vdSQL, true, false, false);
}

void configuraComprador(TvdSearch* s) {
    TPresetPesquisa p;
    ConfiguraPesquisaEntidadeDocumento(p, QStringLiteral("S"));
    AplicaPresetPesquisa(s, p);
    s->Config.vdSQL.clear();
    mrSQLFirebird.RetornaEntidades(s->Config.vdSQL, false, false, false);
}

void configuraMatriz(TvdSearch* s, bool noPlantel) {
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    ConfiguraPesquisaMatriz(p, Traduz(noPlantel ? QStringLiteral("Matrizes no plantel") : QStringLiteral("Matrizes fora do plantel")), {},
                            true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";40"),
                             noPlantel ? QStringLiteral("EstadoReprodutivo;") + Traduz(QStringLiteral("Estado Reprodutivo")) + QStringLiteral(";120")
                                       : QStringLiteral("Situacao;") + Traduz(QStringLiteral("Situação")) + QStringLiteral(";120")});
    AplicaPresetPesquisa(s, p);
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.situacoes = noPlantel ? QStringLiteral("'A','D'") : QStringLiteral("'V','M'");
    f.ordem = QStringLiteral("M.ID1");
    f.marras = true;
    s->Config.vdSQL.clear();
    mrSQLFirebird.RetornaMatrizesSelecao(s->Config.vdSQL, f);
}

void configuraMacho(TvdSearch* s, bool noPlantel, const QString& titulo) {
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrReprodutor");
    p.vdPrimaryKeyName = QStringLiteral("Rep.cdReprodutor");
    ConfiguraPesquisaAnimal(p, true);
    AplicaPresetPesquisa(s, p);
    s->vdSearchFormCaption = titulo;
    TFiltroReprodutores f;
    f.situacoes = noPlantel ? QStringLiteral("'A','D'") : QStringLiteral("'M','V'");
    f.ordem = 2;
    f.situacaoSemen = noPlantel ? QStringLiteral("A") : QStringLiteral("D");
    s->Config.vdSQL.clear();
    mrSQLFirebird.RetornaReprodutores(s->Config.vdSQL, f);
}

// A radio button with its lookup: a filled lookup turns its button on.
QRadioButton* radioPesquisa(QWidget* pai, const char* nomeRadio, const QString& texto, const char* nomePesquisa, const QString& legenda,
                            const std::function<void(TvdSearch*)>& configura) {
    if (auto* r = achado<QRadioButton>(pai, nomeRadio)) return r;
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QLatin1String(nomeRadio));
    poe(pai, r);
    TvdSearch* s = pesquisa(pai, nomePesquisa, legenda, configura);
    s->vdAfterLookup = [r](QObject*) { r->setChecked(true); };
    return r;
}

void toggle(QWidget* pai, const char* nomeBotao, const QString& texto, TvdCheckBox* c) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nomeBotao));
    b->setText(texto);
    b->setMinimumSize(90, 28);
    QObject::connect(b, &QToolButton::clicked, c, [c] { c->SetChecked(!c->Checked()); });
    poe(pai, b);
}

void criaControles(TfmrRelManejo& j) {
    const TGlobaisGranja& g = ContextoGranja;
    const TCondicoesCatalogo& t = j.Condicoes();
    const QString raca = Traduz(QStringLiteral("Raça")), fornecedor = Traduz(QStringLiteral("Fornecedor"));

    if (QWidget* p = pagina(j, "tabMarras")) {
        faixa(p, "pnIdadeMarras", Traduz(QStringLiteral("&Idade")), "edIdadeMarraI", "edIdadeMarraF", 4);
        pesquisa(p, "seRacaMarras", raca, configuraRaca);
        pesquisa(p, "seFornecedorMarras", fornecedor, configuraFornecedor);
        marca(p, "ckResumoMarras", Traduz(QStringLiteral("Visualizar relatório resumido")));
        marca(p, "ckOcultarFornecedorMarras", Traduz(QStringLiteral("Não exibir o fornecedor no relatório")));
    }
    if (QWidget* p = pagina(j, "tabMachos")) {
        marca(p, "ckNaoListarRufioes", Traduz(QStringLiteral("Não listar rufiões")));
        marca(p, "ckOcultarFornecedorMachos", Traduz(QStringLiteral("Não exibir o fornecedor no relatório")));
        pesquisa(p, "seRacaMachos", raca, configuraRaca);
        pesquisa(p, "seFornecedorMachos", fornecedor, configuraFornecedor);
    }
    if (QWidget* p = pagina(j, "tabFichaMatriz")) {
        auto* modo = grupo(p, "rgFichaMatriz", Traduz(QStringLiteral(" Você deseja visualizar a ficha de ")),
                           {Traduz(QStringLiteral("Uma &matriz")), Traduz(QStringLiteral("Um &grupo de matrizes"))});
        if (QBoxLayout* l = qobject_cast<QBoxLayout*>(p->layout())) l->insertWidget(0, modo);
        if (!achado<QWidget>(p, "gbMatrizFicha")) {
            QGroupBox* um = caixa(p, "gbMatrizFicha", Traduz(QStringLiteral(" Selecione a matriz ")));
            if (QBoxLayout* l = qobject_cast<QBoxLayout*>(p->layout())) {
                l->removeWidget(um);
                l->insertWidget(1, um);
            }
            auto* rb = radioPesquisa(um, "rbMatrizPlantel", Traduz(QStringLiteral("Matriz ativa no plantel")), "seMatriz",
                                     Traduz(QStringLiteral("&Matriz")), [](TvdSearch* s) { configuraMatriz(s, true); });
            rb->setChecked(true);
            radioPesquisa(um, "rbMatrizForaPlantel", Traduz(QStringLiteral("Matriz que já saiu do plantel")), "seMatrizForaPlantel",
                          Traduz(QStringLiteral("M&atriz")), [](TvdSearch* s) { configuraMatriz(s, false); });
            // the second two-last box: forced on for a group printed two cards per sheet
            auto* forcado = marca(p, "ck2UltimosPartos2", Traduz(QStringLiteral("Mostrar apenas os 2 últimos partos da matriz")), true);
            forcado->setEnabled(false);
            const auto arruma = [&j, modo, um, p, forcado] {
                const bool grupoModo = modo->ItemIndex() == 1;
                um->setVisible(!grupoModo);
                j.lbSelecionarMatrizes->setVisible(grupoModo);
                j.ListaMatrizes->setVisible(grupoModo);
                j.rgFichaMatrizPagina->setVisible(grupoModo);
                const bool duas = grupoModo && j.rgFichaMatrizPagina->ItemIndex() == 1;
                for (TvdCheckBox* c : {j.ckPrevisaoVacinacao, j.ckEspacoLeitoes, j.ckHistoricoVacinacao, j.ck2UltimosPartos,
                                       j.ckInfoAdicionalMatriz})
                    c->setVisible(!duas);
                forcado->setVisible(duas);
                (void)p;
            };
            QObject::connect(modo, &TvdRadioGroup::Alterado, &j, arruma);
            QObject::connect(j.rgFichaMatrizPagina, &TvdRadioGroup::Alterado, &j, arruma);
            arruma();
        }
    }
    if (QWidget* p = pagina(j, "tabFichaMacho")) {
        if (!achado<QWidget>(p, "gbReprodutorFicha")) {
            QGroupBox* um = caixa(p, "gbReprodutorFicha", Traduz(QStringLiteral(" Selecione o %p ")).replace(QLatin1String("%p"), t.macho));
            if (QBoxLayout* l = qobject_cast<QBoxLayout*>(p->layout())) {
                l->removeWidget(um);
                l->insertWidget(0, um);
            }
            const QString machos = t.machos;
            auto* rb = radioPesquisa(um, "rbReprodutorPlantel", Traduz(QStringLiteral("%p ativo no plantel")).replace(QLatin1String("%p"), t.macho),
                                     "seReprodutor", QLatin1Char('&') + t.macho,
                                     [machos](TvdSearch* s) { configuraMacho(s, true, machos + Traduz(QStringLiteral(" no plantel"))); });
            rb->setChecked(true);
            radioPesquisa(um, "rbReprodutorForaPlantel",
                          Traduz(QStringLiteral("%p que já saiu do plantel")).replace(QLatin1String("%p"), t.macho), "seReprodutorForaPlantel",
                          t.macho.left(1) + QLatin1Char('&') + t.macho.mid(1),
                          [machos](TvdSearch* s) { configuraMacho(s, false, machos + Traduz(QStringLiteral(" fora do plantel"))); });
            periodo(p, "gbPeriodoFichaMacho", Traduz(QStringLiteral(" Período ")), "edInicioFichaMacho", "edFimFichaMacho");
        }
    }
    if (QWidget* p = pagina(j, "tabEstoque")) {
        QWidget* gb = j.gbEstoque ? j.gbEstoque : p;
        if (!achado<TvdCheckBox>(gb, "ckEstoqueMatriz")) {
            const struct {
                const char* ck;
                const char* bt;
                QString texto;
            } linhas[] = {{"ckEstoqueMatriz", "btMatriz", Traduz(QStringLiteral("Fêmeas"))},
                          {"ckEstoqueReprodutor", "btReprodutor", t.machos},
                          {"ckEstoqueLeitao", "btLeitao", Traduz(QStringLiteral("Leitões"))}};
            QWidget* barra = linha(gb, "pnEstoqueBotoes");
            for (const auto& l : linhas) {
                QWidget* coluna = new QWidget(barra);
                auto* lc = new QVBoxLayout(coluna);
                lc->setContentsMargins(0, 0, 0, 0);
                barra->layout()->addWidget(coluna);
                TvdCheckBox* c = marca(coluna, l.ck, l.texto, true);
                toggle(coluna, l.bt, l.texto, c);
                lc->removeWidget(c);
                lc->addWidget(c);
            }
            static_cast<QHBoxLayout*>(barra->layout())->addStretch();
            QGroupBox* d = caixa(p, "gbDataEstoque", Traduz(QStringLiteral(" Defina a data para a conferência de estoque ")));
            data(d, "edDataEstoque");
        }
    }
    if (QWidget* p = pagina(j, "tabAnestro")) pesquisa(p, "seRacaAnestro", raca, configuraRaca);
    if (QWidget* p = pagina(j, "tabPrevCioMarra")) {
        if (j.pnPeriodoCio && !achado<TvdDate>(j.pnPeriodoCio, "edInicioCio")) {
            for (QWidget* w : {j.pnPeriodoCio, j.pnIdadeCio}) w->setFixedWidth(440);
            j.gbCioMarra->setMinimumWidth(480);
            data(j.pnPeriodoCio, "edInicioCio");
            rotulo(j.pnPeriodoCio, Traduz(QStringLiteral("até")));
            data(j.pnPeriodoCio, "edFimCio");
            numero(j.pnIdadeCio, "edIdadeCioI", 4);
            rotulo(j.pnIdadeCio, Traduz(QStringLiteral("até")));
            numero(j.pnIdadeCio, "edIdadeCioF", 4);
            // each filter clears the other pair
            QObject::connect(j.rbFiltrarPeriodo, &QRadioButton::clicked, &j, [&j] {
                for (const char* n : {"edIdadeCioI", "edIdadeCioF"}) achado<TvdEdit>(j.pnIdadeCio, n)->clear();
            });
            QObject::connect(j.rbFiltrarIdade, &QRadioButton::clicked, &j, [&j] {
                for (const char* n : {"edInicioCio", "edFimCio"}) achado<TvdDate>(j.pnPeriodoCio, n)->SetData(QDate());
            });
            QGroupBox* q = caixa(p, "gbQualCio", Traduz(QStringLiteral(" &Qual cio você deseja visualizar? ")));
            auto* todos = new QRadioButton(Traduz(QStringLiteral("Todos")), q);
            todos->setObjectName(QStringLiteral("rbTodosCios"));
            todos->setChecked(true);
            poe(q, todos);
            auto* selecionados = new QRadioButton(Traduz(QStringLiteral("Apenas os selecionados abaixo")), q);
            selecionados->setObjectName(QStringLiteral("rbCiosSelecionados"));
            poe(q, selecionados);
            QWidget* l = linha(q, "pnCios");
            const char* const nomes[] = {"cbPrimeiro", "cbSegundo", "cbTerceiro", "cbQuarto", "cbQuinto"};
            const char* const textos[] = {"Primeiro", "Segundo", "Terceiro", "Quarto", "Quinto"};
            for (int i = 0; i < 5; ++i) {
                TvdCheckBox* c = marca(l, nomes[i], Traduz(QString::fromLatin1(textos[i])));
                c->OnClick = [c, selecionados] {
                    if (c->Checked()) selecionados->setChecked(true);
                };
            }
        }
    }
    if (QWidget* p = pagina(j, "tabRetencoes")) {
        periodo(p, "gbPeriodoRetencao", Traduz(QStringLiteral(" Defina o período da entrada das fêmeas ")), "edInicioRetencao",
                "edFimRetencao");
        pesquisa(p, "seRacaRetencao", raca, configuraRaca);
        pesquisa(p, "seFornecedorRetencao", fornecedor, configuraFornecedor);
        grupo(p, "rgAgrupamentoRetencao", Traduz(QStringLiteral("Selecione como você deseja agrupar as  informações")),
              {Traduz(QStringLiteral("Por dia")), Traduz(QStringLiteral("Por semana"))});
    }
    // The sales of sows or boars: no tree item offers them, so their filters are no page of the
    // tree; the callers that name the launcher set them.
    if (!pagina(j, "tabVendaMatrizes")) {
        auto* p = new QWidget(&j);
        p->setObjectName(QStringLiteral("tabVendaMatrizes"));
        p->hide();
        auto* l = new QVBoxLayout(p);
        l->setAlignment(Qt::AlignTop);
        grupo(p, "rgTipoVenda", QString(), {Traduz(QStringLiteral("Matriz")), Traduz(QStringLiteral("Reprodutor"))});
        pesquisa(p, "seComprador", Traduz(QStringLiteral("Comprador")), configuraComprador);
        periodo(p, "gbPeriodoVenda", Traduz(QStringLiteral(" Período ")), "edInicioVenda", "edFimVenda");
        grupo(p, "rgOrdemVenda", Traduz(QStringLiteral(" &Ordenar relatório por ")),
              {Traduz(QStringLiteral("Data")), g.ID1.nome.isEmpty() ? Traduz(QStringLiteral("Brinco")) : g.ID1.nome,
               Traduz(QStringLiteral("Comprador"))});
        marca(p, "ckMortesAproveitaveis", Traduz(QStringLiteral("Listar também as mortes aproveitáveis")));
    }
}

// ---------------------------------------------------------------- reading the pages

int inteiro(TvdEdit* e) {
    if (!e) return 0;
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}

QString codigo(QWidget* pai, const char* nomePesquisa, const char* campo) {
    TvdSearch* s = achado<TvdSearch>(pai, nomePesquisa);
    return s ? CodigoEscolhido(s, campo) : QString();
}

QString nomeEscolhido(QWidget* pai, const char* nomePesquisa) {
    TvdSearch* s = achado<TvdSearch>(pai, nomePesquisa);
    return s ? s->text().trimmed() : QString();
}

bool marcado(QWidget* pai, const char* nome) {
    TvdCheckBox* c = achado<TvdCheckBox>(pai, nome);
    return c && !c->isHidden() && c->Checked();
}

bool ligado(QWidget* pai, const char* nome) {
    auto* r = achado<QRadioButton>(pai, nome);
    return r && r->isChecked();
}

int indice(QWidget* pai, const char* nome, int padrao = 0) {
    auto* r = achado<TvdRadioGroup>(pai, nome);
    return r ? r->ItemIndex() : padrao;
}

QDate dataDe(QWidget* pai, const char* nome) {
    auto* d = achado<TvdDate>(pai, nome);
    return d ? d->GetData() : QDate();
}

QString legenda(QWidget* pai, const char* nomePesquisa) {
    auto* l = achado<QLabel>(pai, (QByteArray("lb") + nomePesquisa).constData());
    return l ? l->text() : QString();
}

}  // namespace

void LeFiltrosListas(TfmrRelManejo& j, TFiltrosRelManejo& filtros) {
    TFiltrosListasAnimais& f = filtros.listas;
    if (QWidget* p = pagina(j, "TabSheet1")) {
        f.tipoMatrizes = j.rgMatrizes->ItemIndex();
        f.ordemMatrizes = j.rgOrdemMatrizes ? qMax(0, j.rgOrdemMatrizes->ItemIndex()) : 0;
        f.cicloMatrizes = j.ednuCiclos ? j.ednuCiclos->text().trimmed() : QString();
        f.incluiMarras = j.ckMarras->Checked();
        f.resumoMatrizes = j.ckResumoMatrizes && j.ckResumoMatrizes->Checked();
        f.ocultaFornecedorMatrizes = j.ckOcultarFornecedor && j.ckOcultarFornecedor->Checked();
        f.tentativasCobertura = j.ckTentativasCobertura && j.ckTentativasCobertura->Checked();
        f.diasMatrizesDe = inteiro(j.edDiasMatrizesI);
        f.diasMatrizesAte = inteiro(j.edDiasMatrizesF);
        f.racaMatrizes = codigo(p, "seRacaMatrizes", "cdRaca");
        f.fornecedorMatrizes = codigo(p, "seFornecedorMatrizes", "cdEntidade");
        f.salaMatrizes = j.pnSalaMatrizes && !j.pnSalaMatrizes->isHidden() ? codigo(p, "seSalaMatrizes", "cdSala") : QString();
    }
    if (QWidget* p = pagina(j, "tabMarras")) {
        f.idadeMarrasDe = inteiro(achado<TvdEdit>(p, "edIdadeMarraI"));
        f.idadeMarrasAte = inteiro(achado<TvdEdit>(p, "edIdadeMarraF"));
        f.ordemMarras = j.rgOrdemMarra->ItemIndex();
        f.resumoMarras = achado<TvdCheckBox>(p, "ckResumoMarras")->Checked();
        f.ocultaFornecedorMarras = achado<TvdCheckBox>(p, "ckOcultarFornecedorMarras")->Checked();
        f.racaMarras = codigo(p, "seRacaMarras", "cdRaca");
        f.fornecedorMarras = codigo(p, "seFornecedorMarras", "cdEntidade");
    }
    if (QWidget* p = pagina(j, "tabMachos")) {
        f.tipoMachos = j.rgMachos ? j.rgMachos->ItemIndex() : 0;
        f.ordemMachos = j.rgOrdemMachos ? qMax(0, j.rgOrdemMachos->ItemIndex()) : 0;
        f.semSemen = j.ckNaoListarSemens && !j.ckNaoListarSemens->isHidden() && j.ckNaoListarSemens->Checked();
        f.semRufiao = marcado(p, "ckNaoListarRufioes");
        f.resumoMachos = j.ckResumoMachos && j.ckResumoMachos->Checked();
        f.ocultaFornecedorMachos = achado<TvdCheckBox>(p, "ckOcultarFornecedorMachos")->Checked();
        f.racaMachos = codigo(p, "seRacaMachos", "cdRaca");
        f.fornecedorMachos = codigo(p, "seFornecedorMachos", "cdEntidade");
    }
    if (QWidget* p = pagina(j, "tabVendaMatrizes")) {
        f.vendaReprodutores = indice(p, "rgTipoVenda") == 1;
        f.comprador = codigo(p, "seComprador", "cdEntidade");
        f.vendaInicio = dataDe(p, "edInicioVenda");
        f.vendaFim = dataDe(p, "edFimVenda");
        f.ordemVendas = indice(p, "rgOrdemVenda");
        f.mortesAproveitaveis = achado<TvdCheckBox>(p, "ckMortesAproveitaveis")->Checked();
    }
    if (QWidget* p = pagina(j, "tabFichaMatriz")) {
        f.fichaGrupo = indice(p, "rgFichaMatriz") == 1;
        f.matrizNoPlantel = ligado(p, "rbMatrizPlantel");
        f.matrizPlantel = codigo(p, "seMatriz", "cdMatriz");
        f.matrizForaPlantel = codigo(p, "seMatrizForaPlantel", "cdMatriz");
        if (!f.matrizNoPlantel && !ligado(p, "rbMatrizForaPlantel")) f.matrizForaPlantel.clear();
        f.rotuloMatrizPlantel = legenda(p, "seMatriz");
        f.rotuloMatrizForaPlantel = legenda(p, "seMatrizForaPlantel");
        f.duasPorFolhaVisivel = !j.rgFichaMatrizPagina->isHidden();
        f.fichasPorFolha = j.rgFichaMatrizPagina->ItemIndex();
        auto* forcado = achado<TvdCheckBox>(p, "ck2UltimosPartos2");
        f.doisUltimosForcadoVisivel = forcado && !forcado->isHidden();
        f.doisUltimosVisivel = !j.ck2UltimosPartos->isHidden();
        f.doisUltimos = j.ck2UltimosPartos->Checked();
        f.historicoVacinacao = !j.ckHistoricoVacinacao->isHidden() && j.ckHistoricoVacinacao->Checked();
        f.morteMaternidade = !j.ckMorteMaternidade->isHidden() && j.ckMorteMaternidade->Checked();
        f.infoAdicionalMatriz = !j.ckInfoAdicionalMatriz->isHidden() && j.ckInfoAdicionalMatriz->Checked();
        f.hiperlink = !j.TituloHiperlink.isEmpty();
        f.espacoManejo = !j.ckEspacoManejo->isHidden() && j.ckEspacoManejo->Checked();
        filtros.fichaGrupo = f.fichaGrupo;
        filtros.fichaDuasPorFolha = f.fichaGrupo && f.duasPorFolhaVisivel && f.fichasPorFolha == 1;
    }
    if (QWidget* p = pagina(j, "tabFichaMacho")) {
        f.machoNoPlantel = ligado(p, "rbReprodutorPlantel");
        f.machoPlantel = codigo(p, "seReprodutor", "cdReprodutor");
        f.machoForaPlantel = codigo(p, "seReprodutorForaPlantel", "cdReprodutor");
        f.rotuloMachoPlantel = legenda(p, "seReprodutor");
        f.rotuloMachoForaPlantel = legenda(p, "seReprodutorForaPlantel");
        f.fichaMachoInicio = dataDe(p, "edInicioFichaMacho");
        f.fichaMachoFim = dataDe(p, "edFimFichaMacho");
        f.tipoFichaMacho = j.rgFichaMacho->ItemIndex();
        f.funcionarioObs = j.ckMostrarFuncionarioObs->Checked();
        f.infoAdicionalMacho = j.ckInfoAdicionalMacho->Checked();
    }
    if (QWidget* p = pagina(j, "tabEstoque")) {
        const bool caixa = j.gbEstoque && !j.gbEstoque->isHidden();
        const auto ck = [&](const char* n) {
            auto* c = achado<TvdCheckBox>(p, n);
            return caixa && c && !c->isHidden() && c->Checked();
        };
        f.estoqueMatrizes = ck("ckEstoqueMatriz");
        f.estoqueMachos = ck("ckEstoqueReprodutor");
        f.estoqueLeitoes = ck("ckEstoqueLeitao");
        f.dataEstoque = dataDe(p, "edDataEstoque");
        filtros.dataEstoque = f.dataEstoque.isValid() ? f.dataEstoque : DataReferencia();
    }
    if (QWidget* p = pagina(j, "tabAnestro")) {
        f.idadeLimiteAnestro = inteiro(j.edIdadeLimiteAnestro);
        f.idadeCoberturaAnestro = inteiro(j.edIdadeCoberturaAnestro);
        f.ordemAnestro = j.rgOrdemAnestro ? j.rgOrdemAnestro->ItemIndex() : 1;
        f.racaAnestro = codigo(p, "seRacaAnestro", "cdRaca");
    }
    if (QWidget* p = pagina(j, "tabPrevCioMarra")) {
        f.ciosSelecionados = ligado(p, "rbCiosSelecionados");
        const char* const nomes[] = {"cbPrimeiro", "cbSegundo", "cbTerceiro", "cbQuarto", "cbQuinto"};
        for (int i = 0; i < 5; ++i) {
            auto* c = achado<TvdCheckBox>(p, nomes[i]);
            f.cio[i] = c && c->Checked();
        }
        f.filtraPeriodoCio = j.rbFiltrarPeriodo->isChecked();
        f.filtraIdadeCio = j.rbFiltrarIdade->isChecked();
        f.cioInicio = dataDe(p, "edInicioCio");
        f.cioFim = dataDe(p, "edFimCio");
        f.idadeCioDe = inteiro(achado<TvdEdit>(p, "edIdadeCioI"));
        f.idadeCioAte = inteiro(achado<TvdEdit>(p, "edIdadeCioF"));
    }
    if (QWidget* p = pagina(j, "tabRetencoes")) {
        f.retencaoInicio = dataDe(p, "edInicioRetencao");
        f.retencaoFim = dataDe(p, "edFimRetencao");
        f.racaRetencao = codigo(p, "seRacaRetencao", "cdRaca");
        f.fornecedorRetencao = codigo(p, "seFornecedorRetencao", "cdEntidade");
        f.agrupamentoRetencao = indice(p, "rgAgrupamentoRetencao");
    }
    // What the titles and filter lines of these reports show.
    const int item = j.ItemImpresso > 0 ? j.ItemImpresso : j.ItemID();
    switch (item) {
    case 2:
        filtros.tipoRelatorio = f.tipoMatrizes;
        filtros.ciclo = f.cicloMatrizes;
        filtros.diasDe = f.diasMatrizesDe;
        filtros.diasAte = f.diasMatrizesAte;
        if (QWidget* p = pagina(j, "TabSheet1")) {
            filtros.raca = nomeEscolhido(p, "seRacaMatrizes");
            filtros.procedencia = nomeEscolhido(p, "seFornecedorMatrizes");
            filtros.localizacao = nomeEscolhido(p, "seSalaMatrizes");
        }
        break;
    case 3:
        if (QWidget* p = pagina(j, "tabMarras")) {
            filtros.raca = nomeEscolhido(p, "seRacaMarras");
            filtros.procedencia = nomeEscolhido(p, "seFornecedorMarras");
        }
        break;
    case 4:
        filtros.tipoRelatorio = f.tipoMachos;
        if (QWidget* p = pagina(j, "tabMachos")) {
            filtros.raca = nomeEscolhido(p, "seRacaMachos");
            filtros.procedencia = nomeEscolhido(p, "seFornecedorMachos");
        }
        break;
    case 7:
        filtros.idadeSelecaoMarra = f.idadeLimiteAnestro;
        filtros.idadeCoberturaMarra = f.idadeCoberturaAnestro;
        if (QWidget* p = pagina(j, "tabAnestro")) filtros.raca = nomeEscolhido(p, "seRacaAnestro");
        break;
    case 8:
    case 9:
        filtros.inicio = f.cioInicio;
        filtros.fim = f.cioFim;
        break;
    case 86:
        filtros.inicio = f.retencaoInicio;
        filtros.fim = f.retencaoFim;
        if (QWidget* p = pagina(j, "tabRetencoes")) {
            filtros.raca = nomeEscolhido(p, "seRacaRetencao");
            filtros.fornecedor = nomeEscolhido(p, "seFornecedorRetencao");
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- the launchers

namespace {

// An open, empty data set of the table for the template's sub-report.
void vazio(TvdQuery* q, const char* tabela, const char* chave, int valor = -1) {
    q->Close();
    q->SQL() = QStringList{QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(QLatin1String(tabela), QLatin1String(chave)).arg(valor)};
    q->Open();
}

void abreSQL(TvdQuery* q, const QStringList& sql) {
    q->Close();
    q->SQL() = sql;
    q->Open();
}

std::shared_ptr<const IConjuntoDados> dados(TvdQuery* q) { return ConjuntoDaConsulta(*q); }

// The progress window of a launch, freed however it ends; a cancel aborts at the next step.
class TProgresso {
public:
    TProgresso(TfmrRelManejo& j, int maximo) : m_janela(new TfvdFormPercentual2002(&j)) {
        if (const QTreeWidgetItem* no = j.TreeView1->currentItem()) m_janela->stTitulo->setText(no->text(0));
        m_janela->SetMaximo(maximo);
        m_janela->SetPosicao(1);
        m_janela->show();
    }
    ~TProgresso() { delete m_janela.data(); }
    void Passo() {
        if (m_janela) m_janela->Incrementa(m_passo);
    }

private:
    QPointer<TfvdFormPercentual2002> m_janela;
    int m_passo = 1;
};

TFiltrosListasAnimais filtros(TfmrRelManejo& j) { return j.ContextoEventos().filtros.listas; }

void imprimeGeral(TfmrRelManejo& j, const QString& modelo, const QStringList& auxiliares = {}) {
    const QList<std::pair<QString, TvdQuery*>> todas = {
        {QStringLiteral("ppAux"), j.qyAux}, {QStringLiteral("ppAux2"), j.qyAux2}, {QStringLiteral("ppAux3"), j.qyAux3}, {QStringLiteral("ppAux4"), j.qyAux4}};
    j.Base().ImprimeDataSet(dados(j.qyGeral), modelo, [&](TRelatorio& r) {
        for (const auto& [nome, q] : todas)
            if (auxiliares.contains(nome)) r.DefineDados(nome, dados(q));
    });
}

void erroObrigatorio(QWidget* foco, const QString& rotuloCampo) {
    if (foco) foco->setFocus();
    QString r = rotuloCampo;
    r.remove(QLatin1Char('&'));
    MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {r});
    throw EAbortSilencioso();
}

void ImprimeListaMatrizes(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    const QString incluiMarras = f.incluiMarras ? QStringLiteral("S") : QStringLiteral("N");
    const QString de = f.diasMatrizesDe > 0 ? QString::number(f.diasMatrizesDe) : QString();
    const QString ate = f.diasMatrizesAte > 0 ? QString::number(f.diasMatrizesAte) : QString();
    switch (f.tipoMatrizes) {
    case 0:
    case 1:
        j.AbreListaMatrizes(f.cicloMatrizes, f.racaMatrizes, f.fornecedorMatrizes, incluiMarras,
                            f.tipoMatrizes == 1 ? QStringLiteral("S") : QStringLiteral("N"), f.ordemMatrizes, f.salaMatrizes);
        break;
    case 2:
        TmrSQLListasAnimais::RetornaListaMatrizes(*j.qyGeral, f.cicloMatrizes, f.racaMatrizes, f.fornecedorMatrizes, incluiMarras,
                                                  QStringLiteral("N"), f.ordemMatrizes + 10, f.salaMatrizes);
        break;
    case 3:
        TmrSQLListasAnimais::AbreListaMatrizesGestantes(*j.qyGeral, f.cicloMatrizes, de, ate, f.racaMatrizes, f.fornecedorMatrizes,
                                                        f.tentativasCobertura, f.ordemMatrizes, f.salaMatrizes);
        break;
    case 4:
        TmrSQLListasAnimais::AbreListaMatrizesLactantes(*j.qyGeral, f.cicloMatrizes, de, ate, f.racaMatrizes, f.fornecedorMatrizes,
                                                        f.ordemMatrizes, f.salaMatrizes);
        break;
    case 5:
        mrSQLFirebird.AbreListaMatrizesVazias(*j.qyGeral, f.cicloMatrizes, de, ate, f.racaMatrizes, f.fornecedorMatrizes, f.ordemMatrizes,
                                              f.salaMatrizes);
        break;
    case 6:
        TmrSQLPreDescarte::RetornaMatrizesPreDescarte(*j.qyGeral, f.cicloMatrizes, f.salaMatrizes, f.ordemMatrizes, f.fornecedorMatrizes,
                                                      f.racaMatrizes);
        break;
    default: return;
    }
    imprimeGeral(j, j.RetornaModeloListagem(f.resumoMatrizes));
}

void ImprimeListaMarras(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    j.AbreListaMarras(f.racaMarras, f.fornecedorMarras, f.idadeMarrasDe > 0 ? QString::number(f.idadeMarrasDe) : QString(),
                      f.idadeMarrasAte > 0 ? QString::number(f.idadeMarrasAte) : QString(), f.ordemMarras);
    imprimeGeral(j, j.RetornaModeloListagem(f.resumoMarras));
}

void ImprimeListaMachos(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    if (f.tipoMachos == 2)
        TmrSQLPreDescarte::RetornaReprodutoresPreDescarte(*j.qyGeral, f.racaMachos, f.ordemMachos, f.fornecedorMachos);
    else
        j.AbreListaReprodutores(f.racaMachos, f.fornecedorMachos, f.semSemen, f.tipoMachos == 1, f.semRufiao, f.ordemMachos);
    imprimeGeral(j, j.RetornaModeloListagem(f.resumoMachos));
}

void ImprimeVendasMatrizesReprodutores(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores(*j.qyGeral, QString(), f.vendaInicio, f.vendaFim, f.comprador,
                                                          f.vendaReprodutores ? QStringLiteral("R") : QStringLiteral("M"), QString(),
                                                          f.ordemVendas, f.mortesAproveitaveis, QString());
    imprimeGeral(j, j.RetornaModeloListagem(false));
}

void ImprimeFichaMatriz(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    QWidget* p = pagina(j, "tabFichaMatriz");
    // 1
    abreSQL(j.qyAux, {QStringLiteral("SELECT * FROM emrGrupoFichaMatriz WHERE ") + FiltroEmpresa() + QStringLiteral(" ORDER BY Ordem")});
    const int grupo = j.qyAux->RecordCount();
    // 3, 4
    QString selecao;
    if (f.fichaGrupo) {
        if (grupo > 0) selecao = TmrSQLFichaMatriz::SelecaoGrupo();
        if (selecao.isEmpty()) {
            j.ListaMatrizes->setFocus();
            MensagemErro(QStringLiteral("Selecione ao menos uma matriz para visualizar a ficha."));
            throw EAbortSilencioso();
        }
    } else {
        selecao = MatrizFichaEscolhida(f);
        if (selecao.isEmpty()) {
            const bool noPlantel = f.matrizNoPlantel;
            erroObrigatorio(achado<QWidget>(p, noPlantel ? "seMatriz" : "seMatrizForaPlantel"),
                            noPlantel ? f.rotuloMatrizPlantel : f.rotuloMatrizForaPlantel);
        }
    }
    // 2
    TProgresso progresso(j, grupo + 7);
    // 5
    const bool duasPorFolha = f.fichaGrupo && f.duasPorFolhaVisivel && f.fichasPorFolha == 1;
    const bool doisUltimos = f.doisUltimosForcadoVisivel || (f.doisUltimosVisivel && f.doisUltimos);
    QString paginaFicha;
    j.GeraFichasMatrizes(selecao, paginaFicha);
    progresso.Passo();
    // 6: the farm's row carries the spaces for the next operation (a sub-report prints once per row)
    j.EventosRelatorio->ZeraTentativas();
    abreSQL(j.qyAux2, {QStringLiteral("SELECT * FROM emrEmpresa WHERE ") + FiltroEmpresa()});
    progresso.Passo();
    // 7
    if (f.historicoVacinacao && !f.hiperlink) TmrSQLFichaMatriz::AbreVacinacoesMatriz(*j.qyAux, selecao);
    else vazio(j.qyAux, "emrMatriz", "cdMatriz");
    progresso.Passo();
    // 8
    if (f.morteMaternidade && !f.hiperlink) TmrSQLFichaMatriz::RetornaMortesLeitoesMatriz(*j.qyAux3, selecao, duasPorFolha || doisUltimos);
    else vazio(j.qyAux3, "emrMatriz", "cdMatriz");
    progresso.Passo();
    // 9
    if (f.infoAdicionalMatriz)
        mrSQLFirebird.RetornaInformacoesAdicionais(*j.qyAux4, 1, QDate(), QDate(), selecao, QString(), QString());
    else vazio(j.qyAux4, "emrInfoAdicional", "cdInfoAdicional");
    progresso.Passo();
    // 10: one card per sheet unless two share it (the page column pairs the sows)
    std::shared_ptr<const IConjuntoDados> linhas = dados(j.qyGeral);
    if (!duasPorFolha) linhas = UmaFichaPorPagina(*linhas);
    const QList<std::pair<QString, TvdQuery*>> aux = {
        {QStringLiteral("ppAux"), j.qyAux}, {QStringLiteral("ppAux2"), j.qyAux2}, {QStringLiteral("ppAux3"), j.qyAux3}, {QStringLiteral("ppAux4"), j.qyAux4}};
    j.Base().ImprimeDataSet(linhas, j.RetornaModeloListagem(false), [&](TRelatorio& r) {
        for (const auto& [nome, q] : aux) r.DefineDados(nome, dados(q));
    });
    j.SessaoFichaMatriz = paginaFicha;
    j.GrupoFichaMatrizGravado = true;
}

void ImprimeFichaReprodutor(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    QWidget* p = pagina(j, "tabFichaMacho");
    // 1
    ValidaPeriodoDatas(f.fichaMachoInicio, f.fichaMachoFim, achado<QWidget>(p, "edInicioFichaMacho"));
    // 2
    if (f.machoNoPlantel && f.machoPlantel.isEmpty()) erroObrigatorio(achado<QWidget>(p, "seReprodutor"), f.rotuloMachoPlantel);
    if (!f.machoNoPlantel && f.machoForaPlantel.isEmpty())
        erroObrigatorio(achado<QWidget>(p, "seReprodutorForaPlantel"), f.rotuloMachoForaPlantel);
    // 3
    TProgresso progresso(j, 8);
    const QString macho = f.machoNoPlantel ? f.machoPlantel : f.machoForaPlantel;
    // 4, 5
    const QString modelo = ModeloFichaReprodutor(f.tipoFichaMacho, f.funcionarioObs, vdAplicacao.GetMultiLanguage());
    TFiltroReprodutores filtro;
    filtro.cdReprodutor = macho;
    mrSQLFirebird.AbreReprodutores(*j.qyAux, filtro);
    progresso.Passo();
    QStringList aux{QStringLiteral("ppAux"), QStringLiteral("ppAux3")};
    if (f.tipoFichaMacho == 1) {
        TmrSQLDesempenhoReprodutores::RetornaCoberturasReprodutor(*j.qyGeral, macho, f.fichaMachoInicio, f.fichaMachoFim);
        progresso.Passo();
        TmrSQLDesempenhoReprodutores::RetornaDesempenhoReprodutor(*j.qyAux2, macho, f.fichaMachoInicio, f.fichaMachoFim);
        aux << QStringLiteral("ppAux2");
    } else {
        TmrSQLDesempenhoReprodutores::RetornaDesempenhoReprodutor(*j.qyGeral, macho, f.fichaMachoInicio, f.fichaMachoFim);
    }
    progresso.Passo();
    // 6
    if (f.infoAdicionalMacho) mrSQLFirebird.RetornaInformacoesAdicionais(*j.qyAux3, 2, QDate(), QDate(), QString(), macho, QString());
    else vazio(j.qyAux3, "emrInfoAdicional", "cdInfoAdicional");
    progresso.Passo();
    // 7
    if (j.qyGeral->RecordCount() == 0) {
        MensagemAtencao(QStringLiteral("Não foram encontradas informações para os parâmetros informados."));
        throw EAbortSilencioso();
    }
    // 8
    const QList<std::pair<QString, TvdQuery*>> todas = {
        {QStringLiteral("ppAux"), j.qyAux}, {QStringLiteral("ppAux2"), j.qyAux2}, {QStringLiteral("ppAux3"), j.qyAux3}};
    j.Base().ImprimePipeline(modelo, dados(j.qyGeral), [&](TRelatorio& r) {
        for (const auto& [nome, q] : todas)
            if (aux.contains(nome)) r.DefineDados(nome, dados(q));
    });
}

void ImprimeEstoques(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // 1
    if (!f.estoqueMatrizes && !f.estoqueMachos && !f.estoqueLeitoes) {
        MensagemErro(QStringLiteral("Selecione os estoques que você deseja verificar."));
        throw EAbortSilencioso();
    }
    const QDate hoje = DataReferencia();
    const QDate dia = f.dataEstoque.isValid() ? f.dataEstoque : hoje;
    // 3
    TProgresso progresso(j, MaximoProgressoEstoque(f.estoqueMatrizes, f.estoqueMachos, f.estoqueLeitoes));
    // 4
    int total = 0;
    if (dia < hoje) {
        if (f.estoqueMatrizes) TmrSQLEstoqueRebanho::GeraEstoqueMatrizesData(*j.qyGeral, dia);
        progresso.Passo();
        if (f.estoqueMachos) TmrSQLEstoqueRebanho::GeraEstoqueReprodutores(*j.qyAux2, dia);
        progresso.Passo();
    }
    // 5
    if (f.estoqueMatrizes) {
        total = TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesSituacao(*j.qyAux4, QString(), dia, QString());
        progresso.Passo();
        TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesEstado(*j.qyGeral, 1, dia);
        progresso.Passo();
        TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesEstado(*j.qyAux, 2, dia);
    } else {
        for (TvdQuery* q : {j.qyAux4, j.qyGeral, j.qyAux}) vazio(q, "emrMatriz", "cdMatriz");
    }
    progresso.Passo();
    // 6
    if (f.estoqueMachos) total += TmrSQLEstoqueRebanho::RetornaEstoqueReprodutores(*j.qyAux2, QStringLiteral("'A','D'"), dia, false);
    else vazio(j.qyAux2, "emrReprodutor", "cdReprodutor");
    progresso.Passo();
    // 7
    if (f.estoqueLeitoes) total += mrSQLFirebird.RetornaComposicaoLotes(*j.qyAux3, QString(), dia);
    else vazio(j.qyAux3, "emrEmpresa", "cdEmpresa");
    progresso.Passo();
    j.TotalAnimaisEstoque = total;
    // 8
    if (total == 0) {
        MensagemAtencao(QStringLiteral("Não há animais no estoque."));
        throw EAbortSilencioso();
    }
    bool algum = false;
    for (TvdQuery* q : {j.qyGeral, j.qyAux, j.qyAux2, j.qyAux3, j.qyAux4}) algum = algum || q->RecordCount() > 0;
    if (!algum) {
        MensagemAtencao(QStringLiteral("Não foram encontradas informações para os parâmetros informados."));
        throw EAbortSilencioso();
    }
    // 2, 9: the report's own data set, the farm's row with the head count and the date
    TvdQuery estoque(&j.Base().Conexao());
    abreSQL(&estoque, {QStringLiteral("SELECT E.*, ") + NumeroSQL(total, 0) + QStringLiteral(" AS TotalAnimaisEstoque, ") +
                           mrSQLFirebird.getFormatedDate(dia) + QStringLiteral(" AS dtEstoque FROM emrEmpresa E WHERE E.") + FiltroEmpresa()});
    const QList<std::pair<QString, TvdQuery*>> todas = {{QStringLiteral("ppGeral"), j.qyGeral}, {QStringLiteral("ppAux"), j.qyAux},
                                                        {QStringLiteral("ppAux2"), j.qyAux2},   {QStringLiteral("ppAux3"), j.qyAux3},
                                                        {QStringLiteral("ppAux4"), j.qyAux4}};
    j.Base().ImprimePipeline(QStringLiteral("mrEstoqueCompleto.rtm"), dados(&estoque), [&](TRelatorio& r) {
        for (const auto& [nome, q] : todas) r.DefineDados(nome, dados(q));
    });
}

void ImprimeMarrasAnestro(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    const TGlobaisGranja& g = ContextoGranja;
    const int limite = f.idadeLimiteAnestro > 0 ? f.idadeLimiteAnestro : int(g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R")));
    const int cobertura = f.idadeCoberturaAnestro > 0 ? f.idadeCoberturaAnestro : int(g.IdadeCoberturaLeitoa_R);
    TmrSQLListasAnimais::RetornaMarrasEmAnestro(*j.qyGeral, limite, 0, cobertura, f.racaAnestro, f.ordemAnestro);
    imprimeGeral(j, QStringLiteral("mrAnestro.rtm"));
}

QString ciosEscolhidos(TfmrRelManejo& j, const TFiltrosListasAnimais& f) {
    if (!f.ciosSelecionados) return {};
    const QString lista = ListaCiosMarra(f.cio);
    if (lista.isEmpty()) {
        if (QWidget* q = achado<QWidget>(pagina(j, "tabPrevCioMarra"), "gbQualCio")) q->setFocus();
        MensagemErro(Traduz(QStringLiteral("Selecione ao menos um cio para visualizar o relatório")));
        throw EAbortSilencioso();
    }
    return lista;
}

void ImprimePrevisaoCioMarras(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    ValidaPeriodoDatas(f.cioInicio, f.cioFim, achado<QWidget>(pagina(j, "tabPrevCioMarra"), "edInicioCio"));
    const QString cios = ciosEscolhidos(j, f);
    const QDate inicio = f.filtraPeriodoCio ? f.cioInicio : QDate(), fim = f.filtraPeriodoCio ? f.cioFim : QDate();
    const int de = f.filtraIdadeCio ? f.idadeCioDe : 0, ate = f.filtraIdadeCio ? f.idadeCioAte : 0;
    mrSQLFirebird.RetornaCiosPrevistos(*j.qyGeral, cios, inicio, fim, de, ate);
    imprimeGeral(j, QStringLiteral("mrPrevisaoCioMarra.rtm"));
}

void ImprimeCiosMarrasRegistrados(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    ValidaPeriodoDatas(f.cioInicio, f.cioFim, achado<QWidget>(pagina(j, "tabPrevCioMarra"), "edInicioCio"));
    const QString cios = ciosEscolhidos(j, f);
    TmrSQLListasAnimais::RetornaCiosMarras(*j.qyGeral, cios, f.idadeCioDe, f.idadeCioAte, f.cioInicio, f.cioFim);
    imprimeGeral(j, QStringLiteral("mrCioMarra.rtm"));
}

void ImprimeTaxaRetencao(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    TvdQuery metas(&j.Base().Conexao());
    abreSQL(&metas, {QStringLiteral("SELECT * FROM emrMetaTaxaRetencao WHERE ") + FiltroEmpresa()});
    TmrSQLAnalisesMatrizes::RetornaRetencaoLeitoas(*j.qyGeral, f.racaRetencao, f.retencaoInicio, f.retencaoFim, f.fornecedorRetencao,
                                                   f.agrupamentoRetencao);
    TmrSQLAnalisesMatrizes::RetornaRetencaoLeitoas(*j.qyAux, f.racaRetencao, f.retencaoInicio, f.retencaoFim, f.fornecedorRetencao,
                                                   TmrSQLAnalisesMatrizes::RetencaoResumo);
    j.Base().ImprimeDataSet(dados(j.qyGeral), QStringLiteral("mrRetencoesLeitoas.rtm"), [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("ppAux"), dados(j.qyAux));
        r.DefineDados(QStringLiteral("ppMetaRetencao"), dados(&metas));
    });
}

}  // namespace

QList<std::pair<QString, std::function<void(TComponenteImpresso&)>>> EventosCompartilhadosRelManejo(
    const std::shared_ptr<TEventosRelManejo>& eventos) {
    using H = TmrEventosRelatorioFichaMatrizHelper;
    const QStringList dados{QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"),
                            QStringLiteral("ppAux4")};
    return {{QStringLiteral("eventoMostrarPesoDaMatriz"), &H::eventoMostrarPesoDaMatriz},
            {QStringLiteral("eventoMostrarAEspessuraDoToucinho"), &H::eventoMostrarAEspessuraDoToucinho},
            {QStringLiteral("eventoMostrarMachoEFemea"), &H::eventoMostrarMachoEFemea},
            {QStringLiteral("eventoMostrarBaixaViabilidade"), &H::eventoMostrarBaixaViabilidade},
            {QStringLiteral("eventoFichaMatrizEspacoRegistroOperacao"),
             [eventos, dados](TComponenteImpresso& c) {
                 H::eventoFichaMatrizEspacoRegistroOperacao(c, eventos->contexto.filtros.listas.espacoManejo, dados);
             }},
            {QStringLiteral("eventoAlterarLarguraDaColuna"), &TmrEventosRelatorioAgendaHelper::eventoAlterarLarguraDaColuna}};
}

// ---------------------------------------------------------------- the window's hooks

QString TfmrRelManejo::RetornaModeloListagem(bool resumo) {
    const TFiltrosListasAnimais f = ContextoEventos().filtros.listas;
    TEscolhaModelo e;
    e.item = ItemImpresso > 0 ? ItemImpresso : ItemID();
    e.resumo = resumo;
    e.faseBotao = CodigoFase();
    switch (e.item) {
    case 2:
        e.tipo = f.tipoMatrizes;
        e.ocultaFornecedor = f.ocultaFornecedorMatrizes;
        break;
    case 3: e.ocultaFornecedor = f.ocultaFornecedorMarras; break;
    case 4:
        e.tipo = f.tipoMachos;
        e.ocultaFornecedor = f.ocultaFornecedorMachos;
        break;
    case 81: e.reprodutor = f.vendaReprodutores; break;
    case 31: case 41: case 51: case 61: e.tipo = rgFicha->ItemIndex(); break;
    default: break;
    }
    return ModeloListagem(e);
}

void TfmrRelManejo::GeraFichasMatrizes(const QString& matrizes, QString& paginaFicha) {
    const TFiltrosListasAnimais f = ContextoEventos().filtros.listas;
    const bool duasPorFolha = f.fichaGrupo && f.duasPorFolhaVisivel && f.fichasPorFolha == 1;
    const bool doisUltimos = f.doisUltimosForcadoVisivel || (f.doisUltimosVisivel && f.doisUltimos);
    TmrSQLFichaMatriz::GeraFichaMatriz(*qyGeral, matrizes, duasPorFolha, doisUltimos);
    paginaFicha = duasPorFolha ? QStringLiteral("2") : QStringLiteral("1");
}

void TfmrRelManejo::AbreListaMarras(const QString& racas, const QString& fornecedor, const QString& idadeDe, const QString& idadeAte,
                                    int ordem) {
    TmrSQLListasAnimais::AbreListaMarras(*qyGeral, QString(), racas, fornecedor, idadeDe, idadeAte, ordem);
}

void TfmrRelManejo::AbreListaMatrizes(const QString& ciclo, const QString& racas, const QString& fornecedor, const QString& incluiMarras,
                                      const QString& descartadas, int ordem, const QString& sala) {
    TmrSQLListasAnimais::RetornaListaMatrizes(*qyGeral, ciclo, racas, fornecedor, incluiMarras, descartadas, ordem, sala);
}

void TfmrRelManejo::AbreListaReprodutores(const QString& racas, const QString& fornecedor, bool semSemen, bool descartados,
                                          bool semRufiao, int ordem) {
    TmrSQLListasAnimais::RetornaListaReprodutores(*qyGeral, racas, fornecedor, semSemen, descartados, semRufiao, ordem);
}

void RegistraLancadoresListas(TfmrRelManejo& j) {
    criaControles(j);
    using F = void (*)(TfmrRelManejo&);
    const std::pair<const char*, F> lancadores[] = {{"ImprimeListaMatrizes", ImprimeListaMatrizes},
                                                    {"ImprimeListaMarras", ImprimeListaMarras},
                                                    {"ImprimeListaMachos", ImprimeListaMachos},
                                                    {"ImprimeVendasMatrizesReprodutores", ImprimeVendasMatrizesReprodutores},
                                                    {"ImprimeFichaMatriz", ImprimeFichaMatriz},
                                                    {"ImprimeFichaReprodutor", ImprimeFichaReprodutor},
                                                    {"ImprimeEstoques", ImprimeEstoques},
                                                    {"ImprimeMarrasAnestro", ImprimeMarrasAnestro},
                                                    {"ImprimePrevisaoCioMarras", ImprimePrevisaoCioMarras},
                                                    {"ImprimeCiosMarrasRegistrados", ImprimeCiosMarrasRegistrados},
                                                    {"ImprimeTaxaRetencao", ImprimeTaxaRetencao}};
    for (const auto& [nome, f] : lancadores) j.RegistraLancador(QString::fromLatin1(nome), [&j, f](const TChamadaRelatorio&) { f(j); });
}
