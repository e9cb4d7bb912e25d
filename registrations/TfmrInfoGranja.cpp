/*
 * Runs a window where group buttons fill a tree and the selected tree item brings up either a tab
 * page or the shared registration grid. A tree change goes through the handler installed in the
 * constructor: the page being left is checked and saved first, and a refusal puts the selection
 * back. Deactivating or closing the window saves through GravaPaginaAtual, with
 * ContextoGranja.PaginaGravada carrying the result. Three flags keep handlers out of each other's
 * way: m_configurando for the production-system controls, m_mudandoItem for the tree and
 * m_gravando for the closing window. FormCreate must come before FormShow, because it fills the
 * phase boxes and m_paginasManejo that the tree and the depreciation page depend on.
 */
#include "registrations/TfmrInfoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLConsultasAuxiliares.h"
#include "registrations/CadSala.h"
#include "registrations/CadVacina.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"
#include "ui/main/EstiloRelatorio.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "ui/reports/frmPersonalizaRel.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The buddy gives the '&' letter of the caption a target, so Alt plus that letter focuses the
// companion field. The parent widget owns the label.
TvdLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, QWidget* companheiro = nullptr) {
    auto* l = new TvdLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->move(x, y);
    l->adjustSize();
    if (companheiro) l->setBuddy(companheiro);
    return l;
}

// The length limit is 100 characters unless the caller passes a narrower one, such as 20 for the
// CRMV or 2 for the state.
TvdEdit* edit(QWidget* pai, const char* nome, int x, int y, int largura, int maximo = 100) {
    auto* e = new TvdEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y, largura, 21);
    e->setMaxLength(maximo);
    return e;
}

// Registration grids that list records kept by other parts of the suite.
bool grupoDeGrade(int grupo) { return grupo == GrupoInfoGranja::Cadastros || grupo == GrupoInfoGranja::Tarefas; }

// Reads a field by zero-based row. A column the query does not have, or a negative row, gives an
// empty string, which lets lists with different columns share the same reading code.
QString texto(const TvdQuery& q, int linha, const char* campo) {
    const int i = q.IndiceCampo(QString::fromLatin1(campo));
    return i < 0 || linha < 0 ? QString() : q.Valor(linha, i).toString().trimmed();
}

// Turns a query row into the neutral record the rule functions take. Just the columns of the list
// named by id are read: 15, 18 and 20 have their own, while other ids get id and flIntegradora and
// keep the defaults elsewhere.
TLinhaCadastroInfoGranja linhaDaConsulta(const TvdQuery& q, int id, int linha) {
    TLinhaCadastroInfoGranja l;
    l.id = id;
    l.flIntegradora = texto(q, linha, "flIntegradora");
    if (id == 15) {
        l.codigo = texto(q, linha, "cdCausa");
        l.nome = texto(q, linha, "nmCausa");
    } else if (id == 20) {
        l.codigo = texto(q, linha, "cdConta");
        l.nome = texto(q, linha, "nmConta");
        l.tipo = texto(q, linha, "Tipo");
        // Blank or non-numeric text converts to 0, which means no indentation.
        l.identacao = texto(q, linha, "Identacao").toInt();
    } else if (id == 18) {
        l.codigo = texto(q, linha, "cdEntidade");
        l.nome = texto(q, linha, "nmEntidade");
        l.cdProcedencia = texto(q, linha, "cdProcedencia");
    }
    return l;
}

// Predefined, inactive and group rows in their colours.
class TDelegadoCores : public QStyledItemDelegate {
public:
    // The screen is the QObject parent and so deletes the delegate; the query is borrowed and has
    // to stay alive as long as cells can be painted.
    TDelegadoCores(TfmrInfoGranja* tela, TvdQuery* q) : QStyledItemDelegate(tela), m_tela(tela), m_q(q) {}

protected:
    // Called for the cells being painted, so it must stay cheap. The model row is used directly as
    // the query row, which holds only while the grid shows the query's rows one to one and in the
    // same order.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // AtualizaDados closes the query when a page without a grid is shown; a cell painted in
        // that state keeps the default look.
        if (!m_q->Active()) return;
        const int id = m_tela->ItemAtual();
        const TCorLinhaCadastro c =
            CorLinhaInfoGranja(linhaDaConsulta(*m_q, id, i.row()), texto(*m_q, i.row(), "flSituacao"), ContextoGranja.temConfigIntegradora);
        if (c.cor) {
            o->palette.setColor(QPalette::Text, CorTColor(*c.cor));
            // The selected row takes its text colour from another palette role, so both are set or
            // the colour would vanish on selection.
            o->palette.setColor(QPalette::HighlightedText, CorTColor(*c.cor));
        }
        if (c.negrito) o->font.setBold(true);
    }

private:
    TfmrInfoGranja* m_tela;
    TvdQuery* m_q;
};

}  // namespace

// Builds the pages without data; the values come in FormCreate and as items are shown. The tree
// handler is wrapped after the pages exist, since it reads their controls.
TfmrInfoGranja::TfmrInfoGranja(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fmrInfoGranja"));
    setWindowTitle(QStringLiteral("Dados da Granja"));
    resize(1000, 620);
    Botao1->setObjectName(QStringLiteral("btConfigGranja"));
    Botao1->setText(CaptionGrupoInfoGranja(GrupoInfoGranja::ConfiguracoesGranja));
    Botao1->SetTag(GrupoInfoGranja::ConfiguracoesGranja);
    Botao1->vdTabSheet = nullptr;  // the tree, not the button, chooses the page
    Botao1->resize(190, 34);
    btCadastros = novoGrupo(QStringLiteral("btCadastros"), GrupoInfoGranja::Cadastros);
    btMetas = novoGrupo(QStringLiteral("btMetas"), GrupoInfoGranja::Metas);
    btTarefas = novoGrupo(QStringLiteral("btTarefas"), GrupoInfoGranja::Tarefas);
    btConfigSistema = novoGrupo(QStringLiteral("btConfigSistema"), GrupoInfoGranja::ConfiguracoesSistema);

    criaIdentificacao();
    criaSistemaProducao();
    criaDepreciacao();
    criaMargens();
    criaConfigRelGraf();
    criaPaginasConfiguracao();
    criaPaginasManejo();
    criaPaginasMetas();
    // Fallback page: MostraItem switches here when the name carried by a tree item matches no
    // widget of this window.
    tabIndisponivel = novaPagina(QStringLiteral("tabIndisponivel"));
    lbIndisponivel = new QLabel(tabIndisponivel);
    lbIndisponivel->setObjectName(QStringLiteral("lbIndisponivel"));
    lbIndisponivel->setWordWrap(true);
    lbIndisponivel->setGeometry(16, 16, 560, 60);

    // Leaving an item: the page's check first (a refusal keeps the item), then its own save.
    auto mudanca = ListEsq->OnChange;
    // Wraps the base handler, which runs after the old item has been left. Putting the selection
    // back fires this same handler again, so m_mudandoItem makes the nested call return at once.
    ListEsq->OnChange = [this, mudanca] {
        if (m_mudandoItem) return;
        m_recusaPagina = false;
        // On the first selection m_itemMostrado is null and there is nothing to leave. Selecting
        // the same item again skips the check as well.
        if (m_itemMostrado && ListEsq->currentItem() != m_itemMostrado && !podeSairDoItem()) {
            // This outlives the handler: OnPaginaMudando reads it, so the page stays put along
            // with the item until the next change resets it.
            m_recusaPagina = true;
            m_mudandoItem = true;
            ListEsq->setCurrentItem(m_itemMostrado);
            m_mudandoItem = false;
            return;
        }
        // Recorded before the base handler runs, so a further change made from inside it is
        // compared with the new item.
        m_itemMostrado = ListEsq->currentItem();
        if (mudanca) mudanca();
    };
    // Answers false both after a refusal and while code is moving the selection, so the visible
    // page does not drift away from the item.
    ListEsq->OnPaginaMudando = [this](QTabWidget*, QWidget*) { return !m_recusaPagina && !m_mudandoItem; };

    gridDados->setItemDelegate(new TDelegadoCores(this, qyDados));
    gridDados->setWordWrap(false);
    spEditar->OnClick = [this] { spEditarClick(); };
    // A form that is not part of this build answers with the main window's not-available message.
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) GuardaDisponibilidade(b);
    // Picks a listing in order: two items with a fixed form, then the form found by group or item.
    // When none can be opened the user is told and the click is abandoned.
    spVisualizar->OnClick = [this] {
        // The growth table's listing; the other items' listings are not offered here yet.
        if (ItemAtual() == 51) {
            QString nome = QStringLiteral("fmrFiltroRelTabCrescimento");
            AbreFormulario(spVisualizar, nome, {});
            return;
        }
        // The material listing (a window of the material store, opened by name).
        if (ItemAtual() == 23 && TRegistroFormularios::Registrada(QStringLiteral("TfmrFiltroRelMaterial"))) {
            QString nome = QStringLiteral("fmrFiltroRelMaterial");
            AbreFormulario(spVisualizar, nome, {});
            return;
        }
        // The listings with filters of their own: lots, causes, vaccines, partners and the goals page.
        QString nome = GrupoAtual() == GrupoInfoGranja::Metas ? QStringLiteral("fmrFiltroRelMetas") : FormListagemInfoGranja(ItemAtual());
        if (!nome.isEmpty() && FormularioDisponivel(nome)) {
            TvdEventosFormulario eventos;
            // The item is copied by value, so the form gets the one that was clicked even if the
            // selection changes before it is created.
            const int item = ItemAtual();
            eventos.vdOnAfterCreateForm = [item](QObject*, QWidget* f) {
                if (auto* l = qobject_cast<TfmrFiltroRelBasicos*>(f)) l->SetTipoListagem(item);
            };
            AbreFormulario(spVisualizar, nome, eventos);
            return;
        }
        MensagemInformacao(MensagemFuncaoIndisponivel());
        // The message has been shown already, so the exception type is the silent one that
        // saiDaPagina also treats as needing no further report.
        throw EAbortSilencioso();
    };
    // Deletion goes through a registration form as well, prepared with mode 'E'; the other modes
    // tested here are 'I' and 'A'.
    spExcluir->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { PreparaFormCadastro(s, f, QLatin1Char('E')); };
}

// The tag holds the group number, which GrupoAtual and EscolheGrupo rely on. No position is given
// because FormShow has the panel arrange its buttons.
TvdBitBtn* TfmrInfoGranja::novoGrupo(const QString& nome, int grupo) {
    auto* b = new TvdBitBtn(pnBotoes);
    b->setObjectName(nome);
    b->setText(CaptionGrupoInfoGranja(grupo));
    b->SetTag(grupo);
    b->resize(grupo == GrupoInfoGranja::ConfiguracoesSistema ? 200 : 150, 34);
    b->vdTabSheet = nullptr;
    return b;
}

// The object name is the link to the tree: the text before '#' in an item's line must equal it,
// since MostraItem looks the page up by that name. Renaming one side alone sends the item to the
// not-available page. The page control takes ownership.
QWidget* TfmrInfoGranja::novaPagina(const QString& nome) {
    auto* p = new QWidget;
    p->setObjectName(nome);
    vdPageControl1->addTab(p, nome);
    return p;
}

// ---- pages ----------------------------------------------------------------------------------------

void TfmrInfoGranja::criaIdentificacao() {
    tabNomeGranja = novaPagina(QStringLiteral("tabNomeGranja"));
    auto* gb = new TGroupBox(QStringLiteral(" Identificação da Granja "), tabNomeGranja);
    gb->setObjectName(QStringLiteral("gbIdentificacao"));
    gb->setGeometry(8, 8, 560, 150);
    ebNome = edit(gb, "ebNome", 170, 22, 370);
    ebNome->setToolTip(QStringLiteral("Informe o nome da sua granja"));
    rotulo(gb, "lbNome", QStringLiteral("&Nome da granja"), 12, 25, ebNome);
    edProprietario = edit(gb, "edProprietario", 170, 47, 370);
    rotulo(gb, "lbProprietario", QStringLiteral("&Proprietário"), 12, 50, edProprietario);
    edResponsavel = edit(gb, "edResponsavel", 170, 72, 370);
    rotulo(gb, "lbResponsavel", QStringLiteral("&Responsável Técnico"), 12, 75, edResponsavel);
    edCRMV = edit(gb, "edCRMV", 170, 97, 150, 20);
    lbCRMV = rotulo(gb, "lbCRMV", QStringLiteral("&CRMV"), 12, 100, edCRMV);
    edOrgaoDefesa = edit(gb, "edOrgaoDefesa", 170, 122, 150, 30);
    rotulo(gb, "lbOrgaoDefesa", QStringLiteral("Nº Cad. Orgão de defesa"), 12, 125, edOrgaoDefesa);

    auto* gbLocal = new TGroupBox(QStringLiteral(" Localização da Granja "), tabNomeGranja);
    gbLocal->setObjectName(QStringLiteral("gbLocalizacao"));
    gbLocal->setGeometry(8, 166, 560, 80);
    edGeorreferenciamento = edit(gbLocal, "edGeorreferenciamento", 170, 22, 370);
    rotulo(gbLocal, "lbGeorreferenciamento", QStringLiteral("Georreferenciamento"), 12, 25, edGeorreferenciamento);
    seMunicipio = new TvdSearch(gbLocal);
    seMunicipio->setObjectName(QStringLiteral("seMunicipio"));
    seMunicipio->setGeometry(170, 47, 290, 21);
    seMunicipio->Config.vdTableName = QStringLiteral("evdMunicipio");
    seMunicipio->Config.vdPrimaryKeyName = QStringLiteral("cdMunicipio");
    // The join brings the state's sigla along with each municipality; the lookup handler and
    // CarregaDadosGranja read that field to fill edUF.
    seMunicipio->Config.vdSQL = {QStringLiteral("select m.*, u.sigla"), QStringLiteral("from evdMunicipio M"),
                                 QStringLiteral("inner join evdUF U on U.cdUF = M.cdUF"), QStringLiteral("order by nmMunicipio")};
    seMunicipio->Config.vdSearchFields = {QStringLiteral("cdMunicipio"), QStringLiteral("nmMunicipio")};
    seMunicipio->Config.vdTextFields = {QStringLiteral("cdMunicipio"), QStringLiteral("nmMunicipio")};
    seMunicipio->Config.vdOrderFields = {QStringLiteral("nmMunicipio")};
    seMunicipio->Config.vdGridFields = {QStringLiteral("cdMunicipio;Código"), QStringLiteral("nmMunicipio;Município"),
                                        QStringLiteral("sigla; UF;")};
    seMunicipio->vdSearchFormCaption = QStringLiteral("Município");
    seMunicipio->SetvdFormName(QStringLiteral("fmrCadMunicipioIAE"));
    rotulo(gbLocal, "lbMunicipio", QStringLiteral("&Município"), 12, 50, seMunicipio);
    // Derived from the municipality and not part of what is saved, hence read-only and disabled.
    edUF = edit(gbLocal, "edUF", 495, 47, 45, 2);
    edUF->setReadOnly(true);
    edUF->setEnabled(false);
    rotulo(gbLocal, "lbUF", QStringLiteral("&UF"), 470, 50, edUF);
    // With empty text there is no record found to read sigla from, so the state is blanked
    // instead.
    seMunicipio->vdAfterLookup = [this](QObject*) {
        edUF->setText(seMunicipio->text().trimmed().isEmpty() ? QString() : seMunicipio->RetornaCampo(QStringLiteral("sigla")).AsString().trimmed());
    };
    seMunicipio->vdOnClear = [this](QObject*) { edUF->clear(); };

    gbResponsavelBoletim = new TGroupBox(QStringLiteral("Responsável pelas Informações do Boletim Sanitário"), tabNomeGranja);
    gbResponsavelBoletim->setObjectName(QStringLiteral("gbResponsavelBoletim"));
    gbResponsavelBoletim->setGeometry(8, 254, 560, 100);
    rgResponsavelTecnico = new TvdRadioGroup(gbResponsavelBoletim);
    rgResponsavelTecnico->setObjectName(QStringLiteral("rgResponsavelTecnico"));
    rgResponsavelTecnico->SetColumns(2);
    // The position is what gets stored in flResponsavelBoletim, and index 3 is tested by
    // PreparaResponsavelBoletim. Reordering or inserting items would change the meaning of saved
    // values.
    rgResponsavelTecnico->SetItems({QStringLiteral("Med. Vet. Habilitado"), QStringLiteral("Med. Vet. Particular"),
                                    QStringLiteral("Proprietário\t"), QStringLiteral("Outros")});
    rgResponsavelTecnico->setGeometry(12, 20, 536, 50);
    rgResponsavelTecnico->SetItemIndex(0);
    rgResponsavelTecnico->OnClick = [this] { PreparaResponsavelBoletim(); };
    // Sits from y 92 to 113, beyond the box's initial height of 100. PreparaResponsavelBoletim
    // enlarges the box to 125 when this field is wanted.
    edResponsavelOutro = edit(gbResponsavelBoletim, "edResponsavelOutro", 250, 92, 290);
    lbResponsavelOutro = rotulo(gbResponsavelBoletim, "lbResponsavelOutro", QStringLiteral("&Informe o nome do outro responsável"), 12, 95,
                                edResponsavelOutro);
    // This handler just warns. Keeping the user on the page is the work of podeSairDoItem and
    // GravaDadosGranja. m_gravando silences it while an accepted close takes focus away from the
    // fields.
    for (TvdEdit* e : {ebNome, edProprietario, edResponsavel, edCRMV, edOrgaoDefesa})
        e->OnExit = [this](QObject*) {
            // The name may not be left blank from any edit of the box.
            if (!ebNome->text().trimmed().isEmpty() || m_gravando) return;
            MensagemErro(Traduz(QStringLiteral("O campo \"%p\" deve ser preenchido.")).replace(QStringLiteral("%p"), Traduz(kNomeGranjaCampo)));
        };
}

void TfmrInfoGranja::criaSistemaProducao() {
    tabSPS = novaPagina(QStringLiteral("tabSPS"));
    raSPS = new TvdRadioGroup(tabSPS);
    raSPS->setObjectName(QStringLiteral("raSPS"));
    raSPS->SetCaption(QStringLiteral(" Qual é o sistema de produção da sua granja? "));
    // The order must follow the letters of kSistemasProducao, because SistemaEscolhido turns the
    // index into the letter at the same position. The tests on indexes 2, 3 and 4 elsewhere depend
    // on it too.
    raSPS->SetItems({QStringLiteral("&UPL"), QStringLiteral("UPL - &Desmame Segregado"), QStringLiteral("&Ciclo Completo"),
                     QStringLiteral("Crec&hário"), QStringLiteral("Ter&minação")});
    raSPS->setGeometry(8, 8, 560, 140);
    // Code that sets the index raises m_configurando first, so that loading or restoring does not
    // start the check meant for a user's change.
    raSPS->OnClick = [this] {
        if (!m_configurando) raSPSClick();
    };
    auto* gb = new TGroupBox(QStringLiteral(" Quais são as fases/instalações de manejo existentes na sua granja? "), tabSPS);
    gb->setObjectName(QStringLiteral("gbFases"));
    gb->setGeometry(8, 156, 560, 150);
    // Rows follow the phase index used by caixa, TSistemaProducao::fases and ckFaseClick. A row
    // moved here alone would tie a picture to the wrong phase.
    const struct {
        TvdBitBtn** img;
        TvdCheckBox** ck;
        const char *nomeImg, *nomeCk, *caption;
    } fases[] = {{&imgReproducao, &ckReproducao, "imgReproducao", "ckReproducao", "Reprodução"},
                 {&imgPreCreche, &ckPreCreche, "imgPreCreche", "ckPreCreche", "Pré-Creche"},
                 {&imgCreche, &ckCreche, "imgCreche", "ckCreche", "Creche"},
                 {&imgRecria, &ckRecria, "imgRecria", "ckRecria", "Recria"},
                 {&imgTerminacao, &ckTerminacao, "imgTerminacao", "ckTerminacao", "Terminação"}};
    for (int i = 0; i < kFasesSistema; ++i) {
        auto* img = new TvdBitBtn(gb);
        img->setObjectName(QString::fromLatin1(fases[i].nomeImg));
        img->setGeometry(16 + i * 108, 26, 92, 80);
        img->setText(QString::fromUtf8(fases[i].caption));
        auto* ck = new TvdCheckBox(QString::fromUtf8(fases[i].caption), gb);
        ck->setObjectName(QString::fromLatin1(fases[i].nomeCk));
        ck->setGeometry(20 + i * 108, 114, 96, 20);
        *fases[i].img = img;
        *fases[i].ck = ck;
        // The index is captured by value, so each box reports its own phase after the loop has
        // ended.
        ck->OnClick = [this, i] {
            if (!m_configurando) ckFaseClick(i);
        };
        // The picture works as a second switch for its box. The flag holds back the box's own
        // handler during SetChecked, and the explicit call afterwards makes the phase check run
        // once. A disabled box ignores the click.
        img->OnClick = [this, ck, i] {
            if (!ck->isEnabled()) return;
            m_configurando = true;
            ck->SetChecked(!ck->Checked());
            m_configurando = false;
            ckFaseClick(i);
        };
    }
}

void TfmrInfoGranja::criaDepreciacao() {
    tabDepreciacao = novaPagina(QStringLiteral("tabDepreciacao"));
    gbDepreciacao = new TGroupBox(QStringLiteral(" Configure o rateio da depreciação de sua granja entre as fases de manejo "), tabDepreciacao);
    gbDepreciacao->setObjectName(QStringLiteral("gbDepreciacao"));
    // Sized for all the rows at first; tabDepreciacaoShow places the rows of the ticked phases and
    // shrinks the box to them.
    gbDepreciacao->setGeometry(8, 8, 560, AlturaCaixaRateio(kLinhasRateio));
    // Captions and names share the row order of TRateioDepreciacao, whose values are read and
    // written by this same index. There are more rows than phase boxes because Maternidade has a
    // share but no box of its own.
    const char* captions[kLinhasRateio] = {"R&eprodução", "&Maternidade", "&Pré-Creche", "&Creche", "Recr&ia", "&Terminação"};
    const char* nomes[kLinhasRateio] = {"vlReproducao", "vlMaternidade", "vlPreCreche", "vlCreche", "vlRecria", "vlTerminacao"};
    for (int i = 0; i < kLinhasRateio; ++i) {
        auto* v = new TvdMoney(gbDepreciacao);
        v->setObjectName(QString::fromLatin1(nomes[i]));
        v->SetvdDecimals(2);
        v->SetvdSufix(QStringLiteral("%"));
        v->resize(80, 21);
        // One handler serves the whole set of shares, since the total has to be summed again
        // whichever one changed.
        v->OnExit = [this](QObject*) { vlReproducaoExit(); };
        vlRateio[i] = v;
        // The label is named after its field: "vlCreche" without its first two characters is
        // "Creche", giving "lbCreche". The temporary byte array lives until the call returns, and
        // rotulo copies the name.
        lbRateio[i] = rotulo(gbDepreciacao, QStringLiteral("lb%1").arg(QString::fromLatin1(nomes[i]).mid(2)).toLatin1().constData(),
                             QString::fromUtf8(captions[i]), 16, 0, v);
    }
    stTotal = rotulo(gbDepreciacao, "stTotal", QStringLiteral("Total:"), 16, 0);
    lbTotal = rotulo(gbDepreciacao, "lbTotal", QStringLiteral("0,00%"), 160, 0);
}

void TfmrInfoGranja::criaMargens() {
    tabConfigFormulario = novaPagina(QStringLiteral("tabConfigFormulario"));
    gbFormularioMargens = new TGroupBox(QStringLiteral("Configuração das margens dos formulários "), tabConfigFormulario);
    gbFormularioMargens->setObjectName(QStringLiteral("gbFormularioMargens"));
    gbFormularioMargens->setGeometry(8, 8, 300, 150);
    // Each row says which members receive the created controls, so the loop below needs no case
    // per margin.
    const struct {
        TvdMoney** edit;
        TvdUpDown** up;
        const char *nome, *nomeUp, *caption;
    } margens[] = {{&edMargemTopo, &upMargemTopo, "edMargemTopo", "upMargemTopo", "Topo"},
                   {&edMargemBase, &upMargemBase, "edMargemBase", "upMargemBase", "Base"},
                   {&edMargemEsquerda, &upMargemEsquerda, "edMargemEsquerda", "upMargemEsquerda", "Esquerda"},
                   {&edMargemDireita, &upMargemDireita, "edMargemDireita", "upMargemDireita", "Direita"}};
    int y = 26;
    for (const auto& m : margens) {
        auto* e = new TvdMoney(gbFormularioMargens);
        e->setObjectName(QString::fromLatin1(m.nome));
        e->SetvdDecimals(2);
        e->setGeometry(110, y, 90, 21);
        // Initial value until FormCreate puts in the margins in force.
        e->SetValor(6.25);
        rotulo(gbFormularioMargens, (QByteArray("lb") + m.caption).constData(), QString::fromLatin1(m.caption), 16, y + 3, e);
        auto* up = new TvdUpDown(gbFormularioMargens);
        up->setObjectName(QString::fromLatin1(m.nomeUp));
        up->SetvdLinkedEdit(e);
        up->Posiciona();
        // The pointer is captured by value, so each pair of arrows changes its own field.
        connect(up, &TvdUpDown::Click, this, [this, e](bool sobe) { AjustaMargem(e, sobe); });
        *m.edit = e;
        *m.up = up;
        y += 28;
    }
}

void TfmrInfoGranja::criaConfigRelGraf() {
    tabConfigRelGraf = novaPagina(QStringLiteral("tabConfigRelGraf"));
    frmPersonalizaRel = new TfrmPersonalizaRel(tabConfigRelGraf);
    frmPersonalizaRel->move(8, 8);
    frmPersonalizaRel->spVisualizarPreview->OnClick = [this] { frmPersonalizaRelspVisualizarPreviewClick(); };
}

// The report is a local object, so the demonstration must be finished with it when
// VisualizaDemonstracao returns. Without a connection nothing is shown.
void TfmrInfoGranja::frmPersonalizaRelspVisualizarPreviewClick() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    TfvdRelSimples relatorio(this, c);
    relatorio.setObjectName(objectName());
    relatorio.MostraPreview = MostraPreviewDemonstracao;
    frmPersonalizaRel->VisualizaDemonstracao(*c, relatorio);
}

// Reached from saiDaPagina and from closeEvent. Without a connection the choices are not stored.
void TfmrInfoGranja::tabConfigRelGrafExit() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) frmPersonalizaRel->GravaPersonalizacao(*c);
}

// Works once per mark: the first call after JaValidado is set clears it, takes the focus back and
// returns true; later calls return false until it is set again.
bool TfmrInfoGranja::TvdMoney::ConsomeValidacao() {
    if (!JaValidado) return false;
    JaValidado = false;
    setFocus();
    return true;
}

// ---- creation and showing -----------------------------------------------------------------------------

void TfmrInfoGranja::FormCreate() {
    // The base part comes first. Loading the production system further down needs the images and
    // pages prepared before it, and it must be done before FormShow selects a group, because
    // CarregaItens reads m_paginasManejo.
    TfvdFormCadGrid2ListBase2002::FormCreate();
    // Starts as saved, so a refusal left behind by another page does not count against this
    // window.
    ContextoGranja.PaginaGravada = true;
    m_sistemaMudou = false;
    CarregaImagens();
    frmPersonalizaRel->CarregaPersonalizacao();
    carregaPaginasConfiguracao();
    CarregaSistemaProducao();
    carregaPaginasManejo();
    // CarregaDadosGranja fills this field only when its page is shown, yet closeEvent refuses a
    // blank name. Setting it here lets the window close when that page was not visited.
    ebNome->setText(vdAplicacao.GetNomeEmpresa());
    const TMargensFormulario& m = MargensFormulario();
    edMargemTopo->SetValor(m.topo);
    edMargemBase->SetValor(m.base);
    edMargemEsquerda->SetValor(m.esquerda);
    edMargemDireita->SetValor(m.direita);
    // A consolidated view keeps the goals and system settings groups; FormShow then selects the
    // first button left.
    if (ContextoGranja.Consolidado())
        for (TvdBitBtn* b : {Botao1, btCadastros, btTarefas}) b->hide();
    const bool traducao = vdAplicacao.GetMultiLanguage();
    // Hiding the CRMV does not drop it: the value is still loaded into the field and saved back
    // from it.
    lbCRMV->setVisible(!traducao);
    edCRMV->setVisible(!traducao);
    FinalizaCriacao();
}

// The phase pictures are left to their own method because their names depend on whether each box
// is enabled.
void TfmrInfoGranja::CarregaImagens() {
    const struct {
        TvdBitBtn* botao;
        const char *up, *over, *down;
    } imagens[] = {{Botao1, "CONFIG_UP", "CONFIG_OVER", "CONFIG_DOWN"},
                   {btCadastros, "CADASTROS_UP", "CADASTROS_OVER", "CADASTROS_DOWN"},
                   {btMetas, "METAS_UP", "METAS_OVER", "METAS_DOWN"},
                   {btTarefas, "AGENDA_TAREFAS_UP", "AGENDA_TAREFAS_OVER", "AGENDA_TAREFAS_DOWN"},
                   {btConfigSistema, "CONFIG_SISTEMA_UP", "CONFIG_SISTEMA_OVER", "CONFIG_SISTEMA_DOWN"}};
    for (const auto& i : imagens)
        CarregaBitmapsBotao(i.botao, QString::fromLatin1(i.up), QString::fromLatin1(i.over), QString::fromLatin1(i.down));
    atualizaImagensFases();
}

// Applies permissions, lays out the window and then selects the first available group. The
// selection comes last because it fills the tree and shows a page, which needs the layout and the
// buttons' final visibility.
void TfmrInfoGranja::FormShow() {
    TfvdFormCadGrid2ListBase2002::FormShow();
    TvdConnection* c = vdAplicacao.GetADOConnection();
    bool inclui = true, altera = true;
    // One integrator decides by user code, with three accepted codes, instead of by the stored
    // permission. For the others, having no connection leaves altera true and the system can be
    // changed.
    if (ContextoGranja.nmIntegradora.toUpper() != Integradoras::Quenda) {
        if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrInfoGranja-raSPS"), inclui, altera);
        raSPS->setEnabled(altera);
    } else {
        const QString u = vdAplicacao.GetUsuario();
        raSPS->setEnabled(u == QLatin1String("-1") || u == QLatin1String("_1") || u == QLatin1String("0"));
    }
    // The call above may have turned these false through its references, so they are reset before
    // asking about another page.
    inclui = altera = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrInfoGranja-tabNomeGranja"), inclui, altera);
    for (TvdEdit* e : {ebNome, edProprietario, edResponsavel, edCRMV, edOrgaoDefesa}) e->setEnabled(altera);
    // Testing isHidden preserves the hiding done in FormCreate; setVisible(true) alone would bring
    // the button back.
    btCadastros->setVisible(!ContextoGranja.Consolidado() && !btCadastros->isHidden());
    if (!btCadastros->isVisibleTo(this)) pnBotoes->vdMargin = 200;
    pnBotoes->OrganizaBotoes();
    SemFiltro();
    DispoeControles();
    // Done on showing, since the window may not yet have its MDI parent when it is constructed.
    ligaMdi();
    for (TvdBitBtn* b : {Botao1, btCadastros, btMetas, btTarefas, btConfigSistema})
        if (!b->isHidden()) {
            SelecionaBotao(b);
            break;
        }
}

void TfmrInfoGranja::PosicionaTela() { TfvdFormCadGrid2ListBase2002::PosicionaTela(); }

void TfmrInfoGranja::DispoeControles() {
    TfvdFormCadGrid2ListBase2002::DispoeControles();
    lbTitulo->move(PosicaoTitulo(), lbTitulo->y());
    // No period or filter bar here: the pages start right under the title.
    const int topo = lbTitulo->y() + lbTitulo->height() + 6;
    // With the title at y 10 and 20 high, topo is 36; a panel 500 high then gives pages 458 high,
    // ending 6 pixels above its bottom edge.
    vdPageControl1->setGeometry(vdPageControl1->x(), topo, vdPageControl1->width(), vdPanel1->height() - topo - 6);
}

// Centres the title in the area to the right of the first 200 pixels. For a panel 1000 wide and a
// title 200 wide that is 200 + 400 - 100 = 500, or 550 when vdPanel2 is visible. It depends on the
// title's width, so the label must be adjusted to its text beforehand.
int TfmrInfoGranja::PosicaoTitulo() {
    const int centro = 200 + (vdPanel1->width() - 200) / 2 - lbTitulo->width() / 2;
    return centro + (vdPanel2->isVisibleTo(this) ? 50 : 0);
}

// Connects once, however often the window is shown. If there is no MDI parent yet the flag stays
// false and the next showing tries again.
void TfmrInfoGranja::ligaMdi() {
    if (m_ligadoMdi) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) return;
    m_ligadoMdi = true;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
        // A null window means that no subwindow is active, which is not a move to another one.
        // Activating this window, or changes while it is hidden, need no save either.
        if (w == sub || !w || !isVisible()) return;
        FormDeactivate();
        // A page that did not save keeps the user here, as the main window does for it.
        if (!ContextoGranja.PaginaGravada) {
            // Cleared before going back, so the next attempt to leave is judged by its own save.
            ContextoGranja.PaginaGravada = true;
            // Queued because the area is still in the middle of the activation it is announcing;
            // changing the active window from inside that signal would nest one activation in
            // another.
            QMetaObject::invokeMethod(sub->mdiArea(), [sub] {
                if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
            }, Qt::QueuedConnection);
        }
    });
}

bool TfmrInfoGranja::event(QEvent* e) {
    // Covers the window shown on its own. Inside an MDI area the connection made by ligaMdi does
    // the save, so handling it here too would save twice.
    if (e->type() == QEvent::WindowDeactivate && isVisible() && !qobject_cast<QMdiSubWindow*>(parentWidget())) FormDeactivate();
    return TfvdFormCadGrid2ListBase2002::event(e);
}

// Called from a signal and from event handling, where an exception must not travel on through Qt,
// so it becomes a report and a false PaginaGravada. After an accepted close m_gravando stops it
// from saving again.
void TfmrInfoGranja::FormDeactivate() {
    if (m_gravando) return;
    try {
        GravaPaginaAtual();
    } catch (const std::exception& e) {
        ContextoGranja.PaginaGravada = false;
        TrataExcecaoControle(e);
    }
}

// ---- groups and tree ----------------------------------------------------------------------------------

int TfmrInfoGranja::GrupoAtual() const {
    // Gives -1 when no button is selected, which CarregaItens takes as nothing to list.
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    return b ? b->Tag() : -1;
}

int TfmrInfoGranja::ItemAtual() const { return ListEsq->vdItemID(); }

QString TfmrInfoGranja::PaginaAtual() const {
    // The page name is the part of the item's line before the first '#'. Group headings are added
    // with an empty line and so give an empty name.
    return ListEsq->LinhaDoItem(ListEsq->currentItem()).section(QLatin1Char('#'), 0, 0).trimmed();
}

void TfmrInfoGranja::EscolheGrupo(int grupo) {
    for (TvdBitBtn* b : {Botao1, btCadastros, btMetas, btTarefas, btConfigSistema})
        if (b->Tag() == grupo && !b->isHidden()) SelecionaBotao(b);
}

// Ids are compared together with the page when one is given. The '#' is part of the comparison so
// that a name which is merely the beginning of another does not match.
bool TfmrInfoGranja::EscolheItem(int id, const QString& pagina) {
    int i = 0;
    for (QTreeWidgetItemIterator it(ListEsq); *it; ++it, ++i) {
        const QString linha = ListEsq->LinhaDoItem(*it);
        if (TvdTreeView::IdDaLinha(linha) == id && (pagina.isEmpty() || linha.startsWith(pagina + QLatin1Char('#')))) {
            ListEsq->setCurrentItem(*it);
            // The tree handler may refuse the change and put the old item back, so false can mean
            // either not found or not allowed to leave.
            return ListEsq->currentItem() == *it;
        }
    }
    return false;
}

void TfmrInfoGranja::CarregaItens() {
    // Leaving the page for another group saves it as leaving it in the tree does.
    if (!m_mudandoItem && m_itemMostrado && !m_paginaMostrada.isEmpty()) saiDaPagina(m_paginaMostrada);
    // The remembered pointer belongs to the old tree and must not be compared or selected once the
    // items are rebuilt.
    m_itemMostrado = nullptr;
    m_paginaMostrada.clear();
    const int grupo = GrupoAtual();
    if (grupo < 0) return;
    // Gathers what ItensArvoreInfoGranja needs beyond the global context. Without a connection the
    // financial permission keeps its default.
    TCondicoesInfoGranja cond;
    cond.bancoAccess = vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeMSAccess;
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) cond.financeiroPermiteAlteracao = LeControleFinanceiroIntegradora(*c);
    cond.paginasManejo = m_paginasManejo;
    ListEsq->SetNomeDono(objectName());
    for (const TRaizInfoGranja& raiz : ItensArvoreInfoGranja(grupo, ContextoGranja, cond)) {
        QTreeWidgetItem* no = ListEsq->AdicionaItem(nullptr, Traduz(raiz.caption), 2, 2, {});
        // Without this test the children would be added with a null parent, the way top-level
        // nodes are.
        if (!no) continue;
        // The item's line carries its page and id; PaginaAtual, ItemAtual and EscolheItem all work
        // from it.
        for (const TItemInfoGranja& i : raiz.itens) ListEsq->AdicionaItem(no, Traduz(i.caption), 0, 0, i.Linha());
    }
}

void TfmrInfoGranja::MostraItem() {
    TfvdFormCadGrid2ListBase2002::MostraItem();
    const QString pagina = PaginaAtual();
    // Kept apart from the current item because, by the time leaving is handled, the tree or the
    // group has already moved on and PaginaAtual would name the new page.
    m_paginaMostrada = pagina;
    if (pagina.isEmpty()) return;
    // Registration and task items share the grid; pages of other windows say they are not there yet.
    if (grupoDeGrade(GrupoAtual())) {
        // Tab 0 holds the grid shared by these two groups, so their items need no page of their
        // own.
        vdPageControl1->setCurrentWidget(vdPageControl1->widget(0));
    } else if (!findChild<QWidget*>(pagina)) {
        lbIndisponivel->setText(MensagemFuncaoIndisponivel());
        vdPageControl1->setCurrentWidget(tabIndisponivel);
    }
}

void TfmrInfoGranja::AtualizaDados() {
    // Rearranges the panel for the item now selected. Buttons and menu entries are shown again
    // first, since the previous item may have hidden them.
    const int grupo = GrupoAtual();
    const int id = ItemAtual();
    spLocalizar->show();
    spVisualizar->show();
    spVisualizar->move(spLocalizar->x() + spLocalizar->width() + 4, spLocalizar->y());
    ClassificaoCrescente1->setVisible(true);
    ClassificaoDecrescente1->setVisible(true);
    if (grupoDeGrade(grupo) && id > 0) {
        // An empty form name means the item has no registration form here: including, deleting and
        // editing are hidden while the list itself stays.
        const QString form = FormularioCadastroInfoGranja(id);
        bool inclui = true, altera = true;
        if (TvdConnection* c = vdAplicacao.GetADOConnection()) RetornaPermissaoTela(*c, form, inclui, altera);
        SetFormularioCadastro(form);
        spIncluir->setVisible(!form.isEmpty() && inclui);
        // Deleting follows the permission to include; editing has its own.
        spExcluir->setVisible(!form.isEmpty() && inclui);
        spEditar->setVisible(!form.isEmpty() && altera);
        if (grupo == GrupoInfoGranja::Tarefas) spVisualizar->hide();
        // The growth table has a fixed set of rows as far as this screen goes: they can be edited,
        // not added or removed.
        if (id == 51) {
            spIncluir->hide();
            spExcluir->hide();
        }
        // Accounts are shown indented under one another, and sorting by a column would pull them
        // away from that order.
        if (id == 20) {
            ClassificaoCrescente1->setVisible(false);
            ClassificaoDecrescente1->setVisible(false);
        }
        vdPanel2->show();
        abreLista(id);
    } else {
        // Drops the previous item's form and list, so no button or shortcut acts on a grid that is
        // no longer on screen.
        SetFormularioCadastro(QString());
        vdPanel2->hide();
        qyDados->Close();
        if (grupo == GrupoInfoGranja::Metas) {
            // The goals pages keep the panel for their listing only.
            vdPanel2->show();
            for (QWidget* b : {spIncluir, spEditar, spExcluir, spLocalizar}) b->hide();
            spVisualizar->move(spLocalizar->x(), spLocalizar->y());
        }
        // Loaded afresh each time the page is shown, replacing what its fields hold; the leaving
        // path has saved them by then.
        if (grupo == GrupoInfoGranja::ConfiguracoesGranja && id == 1) CarregaDadosGranja();
        if (grupo == GrupoInfoGranja::ConfiguracoesGranja && id == 6) tabDepreciacaoShow();
        mostraPaginaConfiguracao(grupo, id);
    }
    TfvdFormCadGrid2ListBase2002::AtualizaDados();
    // The text may have changed and so may vdPanel2's visibility, which shifts the centre by 50,
    // so the width is adjusted before the position is computed.
    lbTitulo->adjustSize();
    lbTitulo->move(PosicaoTitulo(), lbTitulo->y());
}

// Opens the query of the chosen registration item in the one dataset the grid and the forms share.
// An id without a case leaves it closed, which is why the end of the method tests Active.
void TfmrInfoGranja::abreLista(int id) {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    qyDados->SetConnection(c);
    qyDados->Close();
    const QString empresa = ContextoGranja.cdEmpresa;
    auto abre = [this](const QStringList& sql) {
        qyDados->SQL().clear();
        qyDados->SQL() << sql;
        AbreDados();
    };
    switch (id) {
    case 11: abre({QStringLiteral("SELECT * FROM emrRaca ORDER BY flSituacao, cdRaca")}); break;
    case 13:
        AbreExpressaoNomeFase(*qyDados, empresa);
        if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
        break;
    case 14: mrSQLFirebird.RetornaLotesFarmacia(*qyDados); break;
    case 15: mrSQLFirebird.RetornaCausasAnimais(*qyDados, {}, false, QStringLiteral("C.flSituacao, C.cdCausa")); break;
    case 16: AbreVacinasCadastro(*qyDados, empresa); break;
    case 17: mrSQLFirebird.RetornaFuncionarios(*qyDados, QStringLiteral("flAtivo DESC, nmFuncionario")); break;
    case 18: mrSQLFirebird.AbreEntidades(*qyDados, false, false, false); break;
    case 19: mrSQLFirebird.RetornaInstalacoes(*qyDados, QStringLiteral("cdInstalacao")); break;
    case 20: mrSQLFirebird.RetornaContasFinanceiras(*qyDados); break;
    case 23: mrSQLFirebird.AbreMateriais(*qyDados, {}, {}, QStringLiteral("M.flSituacao, M.nmMaterial"), false); break;
    case 24:
        TmrSQLConsultasAuxiliares::CarregaGruposCobertura(*qyDados);
        break;
    case 51:
        abre({QStringLiteral("SELECT * FROM emrTabelaCrescimento WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(empresa)});
        break;
    default:
        // Task items map to phase numbers by subtracting 40: 42 asks for "2" and 46 for "6". Item
        // 41 is the exception and asks for "0,1".
        if (id >= 41 && id <= 46)
            mrSQLFirebird.RetornaTarefasPlanilha(*qyDados, id == 41 ? QStringLiteral("0,1") : QString::number(id - 40));
        break;
    }
    // Each list under its captions; the account tree shows its one text column, the others only order and colour it.
    MostraColunas(ColunasListaInfoGranja(id, ContextoGranja.flSPS, ContextoGranja.flLocalizacao));
    // Forms and guards work on the current row, so one is chosen when opening left none. An
    // existing choice is kept.
    if (qyDados->Active() && qyDados->RecordCount() > 0 && !gridDados->currentIndex().isValid()) gridDados->selectRow(0);
}

// ---- leaving items and saving ----------------------------------------------------------------------------

bool TfmrInfoGranja::podeSairDoItem() {
    // Checks the page being left and then saves it. It goes by m_paginaMostrada, because the
    // tree's current item is already the new one. The tests here use the on-screen values and
    // share one general message; a save can still refuse afterwards with its own.
    const int grupo = GrupoAtual();
    const QString pagina = m_paginaMostrada;
    bool ok = true;
    if (grupo == GrupoInfoGranja::ConfiguracoesGranja) {
        if (pagina == QLatin1String("tabNomeGranja")) ok = !ebNome->text().trimmed().isEmpty();
        else if (pagina == QLatin1String("tabSPS"))
            ok = ValidaSistemaProducao(SistemaEscolhido(), ckPreCreche->Checked(), ckCreche->Checked()).isEmpty();
        else if (pagina == QLatin1String("tabDepreciacao")) ok = TotalRateioValido(TotalRateio(RateioDaPagina()));
        else if (pagina == QLatin1String("tabManejo") && !ValidaDataBanda()) return false;
    }
    // Goals pages are recognised by a non-negative index and bring their own leaving routine.
    if (grupo == GrupoInfoGranja::Metas && paginaMetaDe(pagina) >= 0) ok = SaiDaPaginaMeta(paginaMetaDe(pagina));
    if (!ok) {
        MensagemErro(Traduz(kMsgSaidaPagina));
        return false;
    }
    return saiDaPagina(pagina);
}

// Saves the named page and answers whether it may be left. Exceptions are turned into false, so
// they do not escape into the tree handler. Once a close has been accepted there is nothing more
// to save.
bool TfmrInfoGranja::saiDaPagina(const QString& pagina) {
    if (m_gravando) return true;
    try {
        if (pagina == QLatin1String("tabNomeGranja")) return GravaDadosGranja();
        if (pagina == QLatin1String("tabSPS")) return GravaSistemaProducao();
        if (pagina == QLatin1String("tabDepreciacao")) return GravaRateioDepreciacao();
        // Margins and report personalisation have no refusal of their own, so control goes on to
        // gravaPaginaConfiguracao with the same name.
        if (pagina == QLatin1String("tabConfigFormulario")) GravaMargens();
        if (pagina == QLatin1String("tabConfigRelGraf")) tabConfigRelGrafExit();
        if (!gravaPaginaConfiguracao(pagina)) return false;
    } catch (const EAbortSilencioso&) {
        // A silent abort just keeps the item; the branch below reports the error before doing the
        // same.
        return false;
    } catch (const std::exception& e) {
        TrataExcecaoControle(e);
        return false;
    }
    return true;
}

// Saves the page of the current item, for when the window and not the item is being left.
// PaginaGravada ends equal to the returned value; if a save throws, the caller has to set it.
bool TfmrInfoGranja::GravaPaginaAtual() {
    ContextoGranja.PaginaGravada = true;
    const QString pagina = PaginaAtual();
    bool r = true;
    if (pagina == QLatin1String("tabNomeGranja")) r = GravaDadosGranja();
    else if (pagina == QLatin1String("tabSPS")) r = GravaSistemaProducao();
    else if (pagina == QLatin1String("tabDepreciacao")) r = GravaRateioDepreciacao();
    else if (pagina == QLatin1String("tabManejo")) {
        // The exit routine runs only with a valid date, so a refused one is not stored.
        r = ValidaDataBanda();
        if (r) tabManejoExit();
    } else if (pagina == QLatin1String("tabIDAnimais")) r = PreparaIdentificacaoAnimais() == 1;
    else r = gravaPaginaConfiguracao(pagina);
    // Written again at the end because the methods called above may have changed it.
    ContextoGranja.PaginaGravada = r;
    return r;
}

// The blank name is checked whichever page is showing, then the current page is saved. Any refusal
// or error ignores the event and the window stays open.
void TfmrInfoGranja::closeEvent(QCloseEvent* e) {
    if (ebNome->text().trimmed().isEmpty()) {
        MensagemErro(Traduz(QStringLiteral("O campo \"%p\" deve ser preenchido.")).replace(QStringLiteral("%p"), Traduz(kNomeGranjaCampo)));
        ContextoGranja.PaginaGravada = false;
        // Focus is given only when the field can be seen, since another page may be in front.
        if (ebNome->isVisible()) ebNome->setFocus();
        e->ignore();
        return;
    }
    bool gravou = false;
    try {
        gravou = GravaPaginaAtual();
        // GravaPaginaAtual has no branch calling these two saves, so closing adds them, and only
        // if the page itself was accepted.
        if (gravou && PaginaAtual() == QLatin1String("tabConfigFormulario")) GravaMargens();
        // The personalisation shown is kept as leaving its page would keep it.
        if (gravou && PaginaAtual() == QLatin1String("tabConfigRelGraf")) tabConfigRelGrafExit();
    } catch (const std::exception& ex) {
        TrataExcecaoControle(ex);
        gravou = false;
    }
    if (!gravou) {
        e->ignore();
        return;
    }
    m_gravando = true;  // nothing saves again while the window goes
    TfvdFormCadGrid2ListBase2002::closeEvent(e);
}

// ---- identification ---------------------------------------------------------------------------------------

void TfmrInfoGranja::CarregaDadosGranja() {
    // Put in first so that a name is present even without a connection; the stored name replaces
    // it below.
    ebNome->setText(vdAplicacao.GetNomeEmpresa());
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    const TIdentificacaoGranja d = LeIdentificacaoGranja(*c, ContextoGranja.cdEmpresa);
    ebNome->setText(d.nmEmpresa);
    edProprietario->setText(d.nmProprietario);
    edResponsavel->setText(d.nmResponsavelTecnico);
    edCRMV->setText(d.nmCRMV);
    edOrgaoDefesa->setText(d.nmOrgaoEstadual);
    edGeorreferenciamento->setText(d.nmGeoreferenciamento);
    seMunicipio->SetvdConnection(c);
    seMunicipio->Clear();
    edUF->clear();
    // The search and the state were cleared just above, so a farm without a municipality does not
    // inherit the one shown before.
    if (!d.cdMunicipio.isEmpty()) {
        seMunicipio->PesquisaCodigo(d.cdMunicipio);
        if (!seMunicipio->text().trimmed().isEmpty()) edUF->setText(seMunicipio->RetornaCampo(QStringLiteral("sigla")).AsString().trimmed());
    }
    rgResponsavelTecnico->SetItemIndex(d.flResponsavelBoletim);
    edResponsavelOutro->setText(d.nmResponsavelTecnicoOutro);
    // Needs both the option and the name in place: it keeps the name for index 3 and clears it for
    // the others.
    PreparaResponsavelBoletim();
}

void TfmrInfoGranja::PreparaResponsavelBoletim() {
    const bool outros = rgResponsavelTecnico->ItemIndex() == 3;
    lbResponsavelOutro->setVisible(outros);
    edResponsavelOutro->setVisible(outros);
    edResponsavelOutro->setReadOnly(!outros);
    // Moving away from the last option discards the typed name, so a save does not store a name
    // that no longer applies.
    if (!outros) edResponsavelOutro->clear();
    gbResponsavelBoletim->resize(gbResponsavelBoletim->width(), outros ? 125 : 100);
}

// Returns false only for a blank name. Without a connection it returns true with nothing stored,
// so the user can still leave the page.
bool TfmrInfoGranja::GravaDadosGranja() {
    ContextoGranja.PaginaGravada = true;
    if (ebNome->text().trimmed().isEmpty()) {
        MensagemErro(Traduz(QStringLiteral("O campo \"%p\" deve ser preenchido.")).replace(QStringLiteral("%p"), Traduz(kNomeGranjaCampo)));
        vdPageControl1->setCurrentWidget(tabNomeGranja);
        ebNome->setFocus();
        ContextoGranja.PaginaGravada = false;
        return false;
    }
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return true;
    TIdentificacaoGranja d;
    d.nmEmpresa = ebNome->text().trimmed();
    d.nmProprietario = edProprietario->text();
    d.nmResponsavelTecnico = edResponsavel->text();
    d.nmCRMV = edCRMV->text();
    d.nmOrgaoEstadual = edOrgaoDefesa->text();
    d.nmGeoreferenciamento = edGeorreferenciamento->text();
    // The code comes from the record found by the search, not from the typed text; with the text
    // blank it is stored empty.
    if (!seMunicipio->text().trimmed().isEmpty()) d.cdMunicipio = seMunicipio->RetornaCampo(QStringLiteral("cdMunicipio")).AsString().trimmed();
    // No selection gives -1, which is saved as 0, the first option.
    d.flResponsavelBoletim = qMax(0, rgResponsavelTecnico->ItemIndex());
    d.nmResponsavelTecnicoOutro = edResponsavelOutro->text();
    GravaIdentificacaoGranja(*c, ContextoGranja.cdEmpresa, d);
    // Done after the database write, so the application does not show a name whose saving threw an
    // exception.
    vdAplicacao.SetNomeEmpresa(d.nmEmpresa);
    return true;
}

// ---- production system -----------------------------------------------------------------------------------

TvdCheckBox* TfmrInfoGranja::caixa(int fase) const {
    // Order must match the phase constants. There is no range check, so callers pass 0 up to
    // kFasesSistema - 1.
    const std::array<TvdCheckBox*, kFasesSistema> c{ckReproducao, ckPreCreche, ckCreche, ckRecria, ckTerminacao};
    return c[fase];
}

// Index 2 gives the third letter of kSistemasProducao. No choice, or an index beyond the letters,
// gives an empty string.
QString TfmrInfoGranja::SistemaEscolhido() const {
    const int i = raSPS->ItemIndex();
    return i >= 0 && i < kSistemasProducao.size() ? kSistemasProducao.mid(i, 1) : QString();
}

TSistemaProducao TfmrInfoGranja::SistemaDaPagina() const {
    TSistemaProducao s;
    s.flSPS = SistemaEscolhido();
    for (int f = 0; f < kFasesSistema; ++f) s.fases[f] = caixa(f)->Checked();
    return s;
}

// Puts every box in the default state of the system, overwriting the user's ticks. The flag
// prevents ckFaseClick from treating each change as a click, and the pictures follow last because
// they depend on the enabled state.
void TfmrInfoGranja::configuraFases(const QString& sps) {
    const auto estados = ConfiguraFasesSistema(sps);
    m_configurando = true;
    for (int f = 0; f < kFasesSistema; ++f) {
        caixa(f)->setVisible(true);
        caixa(f)->setEnabled(estados[f].habilitada);
        caixa(f)->SetChecked(estados[f].marcada);
    }
    m_configurando = false;
    atualizaImagensFases();
}

void TfmrInfoGranja::atualizaImagensFases() {
    const std::array<TvdBitBtn*, kFasesSistema> imgs{imgReproducao, imgPreCreche, imgCreche, imgRecria, imgTerminacao};
    const char* nomes[kFasesSistema] = {"FASE_REP", "FASE_PRE", "FASE_CRE", "FASE_REC", "FASE_TER"};
    for (int f = 0; f < kFasesSistema; ++f) {
        // The resource name joins phase and state: an enabled Creche uses FASE_CRE_PEQ and a
        // disabled one FASE_CRE_DESAB.
        const QString n = QString::fromLatin1(nomes[f]) + (caixa(f)->isEnabled() ? QStringLiteral("_PEQ") : QStringLiteral("_DESAB"));
        CarregaBitmapsBotao(imgs[f], n, QString(), QString());
        imgs[f]->setEnabled(caixa(f)->isEnabled());
    }
}

void TfmrInfoGranja::CarregaSistemaProducao() {
    const TGlobaisGranja& g = ContextoGranja;
    // The baseline for later comparisons: raSPSClick, RestauraSistemaProducao and the save all
    // measure a change against it.
    m_spsGravado = g.flSPS;
    const int i = kSistemasProducao.indexOf(g.flSPS);
    m_configurando = true;
    // Searching for an empty string finds it at position 0, so emptiness is tested separately from
    // i < 0. Either case shows index 2, the complete cycle, without making it the recorded system.
    raSPS->SetItemIndex(g.flSPS.isEmpty() || i < 0 ? 2 : i);
    m_configurando = false;
    if (i < 0 || g.flSPS.isEmpty()) {
        m_paginasManejo = true;
        atualizaImagensFases();
        return;
    }
    // The system's defaults set which boxes are enabled; for U, C and T the stored flags then
    // replace the ticks. Other letters keep the defaults.
    configuraFases(g.flSPS);
    m_configurando = true;
    if (g.flSPS == QLatin1String("U")) {
        ckReproducao->SetChecked(g.Tem(g.flReproducao));
        ckPreCreche->SetChecked(g.Tem(g.flPreCreche));
        ckCreche->SetChecked(g.Tem(g.flCreche));
        ckRecria->SetChecked(false);
        ckTerminacao->SetChecked(false);
    } else if (g.flSPS == QLatin1String("C")) {
        ckReproducao->SetChecked(g.Tem(g.flReproducao));
        ckPreCreche->SetChecked(g.Tem(g.flPreCreche));
        ckCreche->SetChecked(g.Tem(g.flCreche));
        ckRecria->SetChecked(g.Tem(g.flRecria));
        ckTerminacao->SetChecked(g.Tem(g.flTerminacao));
    } else if (g.flSPS == QLatin1String("T")) {
        ckCreche->SetChecked(g.Tem(g.flCreche));
        ckRecria->SetChecked(g.Tem(g.flRecria));
        // Ticked regardless of the stored flag, in line with ckFaseClick, which does not let this
        // phase be removed at index 4.
        ckTerminacao->SetChecked(true);
    }
    m_configurando = false;
    // The handling pages belong to the first three systems; CarregaItens passes this on when it
    // builds the tree.
    m_paginasManejo = i < 3;
}

// Goes back to the values in ContextoGranja, which still hold the last saved state because a click
// alone does not change them. Enabled states come from the recorded system and ticks from its
// flags.
void TfmrInfoGranja::RestauraSistemaProducao() {
    const TGlobaisGranja& g = ContextoGranja;
    m_configurando = true;
    const int i = kSistemasProducao.indexOf(m_spsGravado);
    if (i >= 0) raSPS->SetItemIndex(i);
    const auto estados = ConfiguraFasesSistema(m_spsGravado);
    const QString* flags[kFasesSistema] = {&g.flReproducao, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao};
    for (int f = 0; f < kFasesSistema; ++f) {
        caixa(f)->setEnabled(estados[f].habilitada);
        caixa(f)->SetChecked(g.Tem(*flags[f]));
    }
    m_configurando = false;
    m_sistemaMudou = false;
    atualizaImagensFases();
    if (raSPS->isEnabled() && raSPS->isVisible()) raSPS->setFocus();
}

void TfmrInfoGranja::raSPSClick() {
    // Runs after the user picks a system: the new defaults are shown, the database is asked
    // whether the change is allowed, and a refusal restores the saved state. An accepted change
    // stays on screen until the page is saved.
    const QString novo = SistemaEscolhido();
    m_sistemaMudou = novo != m_spsGravado;
    configuraFases(novo);
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        const QString msg = VerificaMudancaSistema(*c, ContextoGranja.cdEmpresa, m_spsGravado, novo);
        if (!msg.isEmpty()) {
            vdPageControl1->setCurrentWidget(tabSPS);
            MensagemErro(msg);
            ContextoGranja.PaginaGravada = false;
            RestauraSistemaProducao();
            return;
        }
    }
    const int i = raSPS->ItemIndex();
    // The tree is rebuilt only when the choice crosses between the first three systems and the
    // last two. Going from 0 to 4 rebuilds it; going from 0 to 2 does not.
    if ((m_paginasManejo && i >= 3) || (!m_paginasManejo && i < 3)) {
        m_paginasManejo = i < 3;
        // Keeps CarregaItens from saving the page while the user is still choosing on it.
        m_mudandoItem = true;
        auto mudanca = std::move(ListEsq->OnChange);
        // A moved-from handler is left in an unspecified state, so it is emptied explicitly. With
        // none installed, the rebuild cannot run the leaving logic.
        ListEsq->OnChange = nullptr;
        MontaArvore();
        ListEsq->OnChange = std::move(mudanca);
        m_mudandoItem = false;
        // Cleared so that selecting an item below does not count as leaving one.
        m_itemMostrado = nullptr;
        // Returns to the production-system item, where the user was before the rebuild, and
        // records it as the item and page shown.
        ListEsq->SelecionaItem(2);
        m_itemMostrado = ListEsq->currentItem();
        m_paginaMostrada = QStringLiteral("tabSPS");
    }
}

// The box already has its new state when this runs. Phases a system cannot do without are ticked
// again; for the rest, unticking is checked against the database and ticking is accepted.
void TfmrInfoGranja::ckFaseClick(int fase) {
    TvdCheckBox* ck = caixa(fase);
    const int i = raSPS->ItemIndex();
    auto remarca = [&] {
        m_configurando = true;
        ck->SetChecked(true);
        m_configurando = false;
    };
    if (fase == fsReproducao) {
        // Reproduction is compulsory in the first three systems.
        if (i < 3) remarca();
    } else if (fase == fsCreche && i == 3) {
        // The nursery is compulsory when the system is the nursery itself.
        remarca();
    } else if (fase == fsTerminacao && (i == 2 || i == 4)) {
        // Finishing is compulsory in the complete cycle and in the finishing system.
        remarca();
    } else if (!ck->Checked()) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        QString msg;
        if (c) {
            // Boxes, lots and cost shares number the phases differently, hence a conversion for
            // each question. Lots are tested first, and the cost share only when there are none,
            // so one message is shown. Without a connection the phase can be unticked.
            const int faseLote = FaseLoteDoSistema(fase);
            if (!FaseSemLotes(*c, ContextoGranja.cdEmpresa, faseLote))
                msg = Traduz(kMsgFaseComLotes).replace(QStringLiteral("%p"), RetornaNomeFase(faseLote));
            else if (FaseComRateio(*c, FaseRateioDoSistema(fase)))
                msg = Traduz(kMsgFaseComRateio).replace(QStringLiteral("%p"), RetornaNomeFase(faseLote));
        }
        if (!msg.isEmpty()) {
            vdPageControl1->setCurrentWidget(tabSPS);
            MensagemErro(msg);
            ContextoGranja.PaginaGravada = false;
            remarca();
            // Restores the whole page and not just this box, so other unsaved changes of system or
            // phases are undone too.
            RestauraSistemaProducao();
        }
    }
}

bool TfmrInfoGranja::GravaSistemaProducao() {
    ContextoGranja.PaginaGravada = true;
    const TSistemaProducao s = SistemaDaPagina();
    // The system and the two nursery phases are validated together. A missing system sends the
    // focus to the options, any other refusal to the pre-nursery box.
    const QString msg = ValidaSistemaProducao(s.flSPS, s.fases[fsPreCreche], s.fases[fsCreche]);
    if (!msg.isEmpty()) {
        vdPageControl1->setCurrentWidget(tabSPS);
        MensagemErro(msg);
        if (s.flSPS.isEmpty()) raSPS->setFocus();
        else ckPreCreche->setFocus();
        ContextoGranja.PaginaGravada = false;
        return false;
    }
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return true;
    // Compared before m_spsGravado is updated below. The qualified call that follows reaches the
    // free function of the same name; unqualified it would find this method.
    const bool mudou = s.flSPS != m_spsGravado;
    ::GravaSistemaProducao(*c, ContextoGranja, s, mudou);
    // The earlier location is kept only while m_localizacaoAnterior is empty, so several changes
    // in a row still remember the first one.
    if (mudou) {
        // Only the copy in memory: the stored location changes when the location question is answered.
        if (m_localizacaoAnterior.isEmpty()) m_localizacaoAnterior = ContextoGranja.flLocalizacao;
        ContextoGranja.flLocalizacao = LocalizacaoDoSistema(s.flSPS, ContextoGranja.flLocalizacao);
    }
    // The saved system becomes the new baseline, which also stops the depreciation page from
    // saving it again.
    m_spsGravado = s.flSPS;
    m_sistemaMudou = false;
    return true;
}

// ---- depreciation ---------------------------------------------------------------------------------------------

TRateioDepreciacao TfmrInfoGranja::RateioDaPagina() const {
    TRateioDepreciacao r{};
    // A hidden row counts as 0, so a phase the farm does not have takes no share. Visibility is
    // asked relative to the box, because plain isVisible would be false for every row whenever the
    // page is not in front.
    for (int i = 0; i < kLinhasRateio; ++i) r[i] = vlRateio[i]->isVisibleTo(gbDepreciacao) ? vlRateio[i]->GetValor() : 0;
    return r;
}

void TfmrInfoGranja::tabDepreciacaoShow() {
    // Rows follow the boxes as ticked on screen, not the stored phases.
    std::array<bool, kFasesSistema> fases{};
    for (int f = 0; f < kFasesSistema; ++f) fases[f] = caixa(f)->Checked();
    const auto linhas = LinhasRateioVisiveis(fases);
    // Visible rows are packed 28 pixels apart: three of them sit at 30, 58 and 86, leaving y at
    // 114 and the total at 112.
    int y = 30, mostradas = 0;
    for (int i = 0; i < kLinhasRateio; ++i) {
        lbRateio[i]->setVisible(linhas[i]);
        vlRateio[i]->setVisible(linhas[i]);
        if (!linhas[i]) continue;
        lbRateio[i]->move(16, y + 3);
        vlRateio[i]->move(160, y);
        y += 28;
        ++mostradas;
    }
    stTotal->move(16, y - 2);
    lbTotal->move(166, y - 2);
    gbDepreciacao->resize(gbDepreciacao->width(), AlturaCaixaRateio(mostradas));
    TvdConnection* c = vdAplicacao.GetADOConnection();
    // After an unsaved change of system the phases are saved first: the default split shows.
    if (m_sistemaMudou && c) GravaSistemaProducao();
    // Hidden rows are zeroed too, because vlReproducaoExit adds up every row without looking at
    // visibility.
    for (TvdMoney* v : vlRateio) v->SetValor(0);
    if (c) {
        const TRateioDepreciacao r = LeRateioDepreciacao(*c, ContextoGranja.cdEmpresa);
        for (int i = 0; i < kLinhasRateio; ++i)
            if (linhas[i]) vlRateio[i]->SetValor(r[i]);
    }
    vlReproducaoExit();
}

// Serves as the exit handler of every share and refreshes the total on loading and saving. A sum
// above 100 changes the colour as a warning; the decision to refuse belongs to TotalRateioValido.
void TfmrInfoGranja::vlReproducaoExit() {
    double soma = 0;
    for (TvdMoney* v : vlRateio) soma += v->GetValor();
    lbTotal->setText(FormataFloat(2, soma) + QStringLiteral("%"));
    const QColor cor = soma > 100 ? CorTColor(5531122) : QColor(Qt::black);
    lbTotal->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
    lbTotal->adjustSize();
}

bool TfmrInfoGranja::GravaRateioDepreciacao() {
    ContextoGranja.PaginaGravada = true;
    // Brings the displayed total up to date, so it agrees with the values about to be tested.
    vlReproducaoExit();
    TvdConnection* c = vdAplicacao.GetADOConnection();
    const TRateioDepreciacao r = RateioDaPagina();
    // Tested even without a connection, so an invalid split is refused whether or not it could be
    // stored.
    if (!TotalRateioValido(TotalRateio(r))) {
        MensagemErro(Traduz(kMsgTotalRateio));
        gbDepreciacao->setFocus();
        ContextoGranja.PaginaGravada = false;
        return false;
    }
    // The leading :: selects the free function; without it the call would look up this method,
    // which takes no arguments.
    if (c) ::GravaRateioDepreciacao(*c, ContextoGranja.cdEmpresa, r);
    return true;
}

// ---- margins --------------------------------------------------------------------------------------------------------

void TfmrInfoGranja::AjustaMargem(TvdMoney* edit, bool sobe) {
    // Focus moves to the field unless it is already somewhere in the margins box, so stepping one
    // margin does not take the cursor from another being typed in.
    if (!gbFormularioMargens->isAncestorOf(QApplication::focusWidget())) edit->setFocus();
    edit->SetValor(::AjustaMargem(edit->GetValor(), sobe));
}

void TfmrInfoGranja::GravaMargens() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    // The values are listed in the order of the structure: top, base, left, right.
    const TMargensFormulario m{edMargemTopo->GetValor(), edMargemBase->GetValor(), edMargemEsquerda->GetValor(), edMargemDireita->GetValor()};
    // Without a connection the margins change in memory only, so they last as long as the program
    // runs.
    if (c) GravaMargensFormulario(*c, m);
    else MargensFormulario() = m;
}

// ---- registration grids ------------------------------------------------------------------------------------------

TLinhaCadastroInfoGranja TfmrInfoGranja::linhaAtual() const {
    // Also moves the query to the grid's row, so guards and forms see the same record. With no
    // current row it uses RecNo, which counts from 1: RecNo 1 becomes row 0, and 0 becomes -1,
    // which reads as empty fields.
    const QModelIndex atual = gridDados->currentIndex();
    if (atual.isValid()) qyDados->MoveTo(atual.row());
    return linhaDaConsulta(*qyDados, ItemAtual(), atual.isValid() ? atual.row() : qyDados->RecNo() - 1);
}

// Runs the guard before editing. A refusal shows its message and throws, which stops the click;
// otherwise it leaves in m_contaEditavel what PreparaFormCadastro later hands to the account form.
void TfmrInfoGranja::spEditarClick() {
    VerificaGridVazio(MsgSemAlterar);
    // Reset first, so the answer for a previously edited account does not carry over.
    m_contaEditavel = true;
    const TGuardaCadastro g = GuardaAlteracaoInfoGranja(linhaAtual());
    if (!g.mensagem.isEmpty()) {
        MensagemErro(g.mensagem);
        throw EAbortSilencioso();
    }
    m_contaEditavel = g.contaEditavel;
}

void TfmrInfoGranja::spExcluirClick() {
    VerificaGridVazio(MsgSemExcluir);
    // Without a registration form the base performs the deletion. With one, this method only
    // guards, and the form opened in mode 'E' does the rest.
    if (spExcluir->vdFormName().isEmpty()) return TfvdFormCadGrid2ListBase2002::spExcluirClick();
    const QString msg = GuardaExclusaoInfoGranja(linhaAtual());
    if (!msg.isEmpty()) {
        MensagemErro(msg);
        throw EAbortSilencioso();
    }
}

// Hands a newly created registration form its mode, query and connection. Forms of other types go
// to the base version.
void TfmrInfoGranja::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    const int id = ItemAtual();
    const int linha = gridDados->currentIndex().row();
    // Including needs no record, so the query stays where it is; the other modes must start from
    // the row chosen in the grid.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    // The same mapping as the task lists: item 41 gives phase 1 and item 46 gives phase 6.
    if (id >= 41 && id <= 46)
        if (auto* fase = qobject_cast<TfmrFormConfirmarCancelarCad*>(formCadastro)) fase->cdFase = id - 40;
    if (id == 20 && modo == QLatin1Char('A'))
        if (auto* conta = qobject_cast<TfmrCadContaFinanceiraIAE*>(formCadastro)) conta->PermiteAlterarConta = m_contaEditavel;
    // Mode, data and connection are set before PreparaTela, so they are in place when the form
    // prepares itself.
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    cad->PreparaTela();
    // Comes after PreparaTela, so that preparing the form cannot enable the name again.
    if (id == 15 && modo == QLatin1Char('A') && GuardaAlteracaoInfoGranja(linhaAtual()).nomeCausaBloqueado)
        if (auto* causa = qobject_cast<TfmrCadCausaIAE*>(formCadastro)) causa->ednmCausa->setEnabled(false);
}

bool TfmrInfoGranja::FormKeyDown(QWidget* receptor, QKeyEvent* e) {
    // For the items GradeSoTeclaExcluir names, plain Insert and F2 on the grid are swallowed by
    // returning true. Delete is swallowed only when there is no form to delete through.
    // Combinations with a modifier, and other widgets, go to the base.
    if (receptor == gridDados && e->modifiers() == Qt::NoModifier && GradeSoTeclaExcluir(ItemAtual())) {
        if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_F2) return true;
        if (e->key() == Qt::Key_Delete && spExcluir->vdFormName().isEmpty()) return true;
    }
    return TfvdFormCadGrid2ListBase2002::FormKeyDown(receptor, e);
}
