/*
 * Dialogs that limit the entries shown to a period and, in the derived ones, to one animal or one
 * lot, and keep the choice in the user's filter row. CarregaFiltro sets the controls from
 * qyFiltro, ValidaFiltro refuses an incomplete choice, and MontaFiltro writes period and code in
 * one transaction and reopens the row. A derived dialog extends the loading, checking and clearing
 * steps, calling the base version too, and writes its code in GravaFiltroComplementar. In the
 * animal dialog two search boxes stand for one record, so a change in one is carried to the other.
 */
#include "reports/filters/TfmrFiltroBaseData.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/TextosRebanho.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/FiltroManejo.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/MenuCalendario.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QGroupBox>

namespace {
// NovoGrupo uses it for both the group's position and the form's height, so the two move together.
constexpr int kTopoGrupo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 140;

// The whole days typed; 0 when blank or not a number.
int diasDigitados(const QString& texto) {
    // Dots are dropped as thousands separators: "1.234" gives 1234. A number too large for int
    // fails the conversion and gives 0, like blank text.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 0;
}

// The column's code in the saved row; empty when NULL or absent.
QString codigoSalvo(TvdQuery& q, const QString& coluna) {
    // A closed query, a missing row and a missing column all pass as "no code", which the callers
    // take as the choice of all records.
    if (!q.Active() || q.IsEmpty()) return {};
    const TvdField f = q.FindField(coluna);
    return !f.Existe() || f.IsNull() ? QString() : f.AsString().trimmed();
}

// The suffix given to the object names in the TfmrFiltroAnimal constructor therefore decides which
// column a box searches.
bool ehId2(const TvdSearch* s) { return s->objectName().endsWith(QLatin1String("ID2")); }
}  // namespace

// ---------------------------------------------------------------- period

TfmrFiltroBaseData::TfmrFiltroBaseData(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fmrFiltroBaseData"));
    raUltimosDias->setText(QStringLiteral("dos últimos %p dias"));
    stDias->setObjectName(QStringLiteral("lbUltimosDias2"));
    // A second pointer to the inherited label, not a new widget.
    lbUltimosDias2 = stDias;
    Dias->setText(QStringLiteral("0"));
    // The casts give both branches the type QWidget*, since the two pointer types have no common
    // type of their own. Without a panel the form itself is passed.
    const TMenuCalendario menu = CriaMenuCalendario(this, vdPanel1 ? static_cast<QWidget*>(vdPanel1) : static_cast<QWidget*>(this));
    PopupMenu2 = menu.menu;
    calGregoriano = menu.calGregoriano;
    calCorrido = menu.calCorrido;
    connect(calGregoriano, &QAction::triggered, this, [this] { calGregorianoClick(); });
    connect(calCorrido, &QAction::triggered, this, [this] { calCorridoClick(); });
}

void TfmrFiltroBaseData::FormCreate() {
    TfvdFiltroBaseData::FormCreate();
    // Puts the stored pointers back into the struct to reach MarcaTipoAtual, so it depends on the
    // menu made in the constructor.
    TMenuCalendario{PopupMenu2, calGregoriano, calCorrido}.MarcaTipoAtual();
    PosicionaRadioValor(raUltimosDias, lbUltimosDias2, Dias, QStringLiteral("* LB_ULTIMOS_DIAS"));
}

void TfmrFiltroBaseData::calGregorianoClick() {
    // The kind goes to the application object at once; it is not part of the filter that
    // MontaFiltro writes.
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    calGregoriano->setChecked(true);
    update();  // the date edits take the kind when they paint
}

void TfmrFiltroBaseData::calCorridoClick() {
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    calCorrido->setChecked(true);
    update();
}

void TfmrFiltroBaseData::DefineTabelaFiltro() { SetTabelaFiltro(QStringLiteral("emrFiltro"), QStringLiteral("cdFiltro")); }

void TfmrFiltroBaseData::ValidaFiltro() {
    TRecusaFiltro r = ValidaPeriodoFiltro(Periodo());
    if (r.Valida()) return;
    // The comparison needs the text just as ValidaPeriodoFiltro returned it, so translation has to
    // come after it. A refusal that matches neither text keeps its own message.
    if (r.mensagem == MsgFiltroDias) r.mensagem = Traduz(MsgFiltroManejoUltimosDias, QStringLiteral("umrConst_msg_eFiltroManejoUltimosDias"));
    else if (r.mensagem == MsgFiltroPeriodo) r.mensagem = Traduz(MsgFiltroManejoPeriodo, QStringLiteral("umrConst_msg_eFiltroManejoPeriodo"));
    Recusa(r);
}

void TfmrFiltroBaseData::MontaFiltro() {
    TvdConnection* c = qyFiltro->Connection();
    // Tested before the transaction opens, so nothing is written without a connection, company or
    // user. The GravaFiltroComplementar overrides lean on this when they dereference the
    // connection.
    if (!c || EmpresaFiltro().trimmed().isEmpty() || UsuarioFiltro().trimmed().isEmpty())
        throw EvdErro(QStringLiteral("Filtro sem conexão ou sem usuário."));
    const TFiltroPeriodo p = Periodo();
    TEscopoTransacao transacao(*c);
    // a user whose row the opener did not make gets one: the filter is kept, not lost
    GravaPeriodoFiltroManejo(*c, EmpresaFiltro(), UsuarioFiltro(), InicialGravada(p), FinalGravada(p), diasDigitados(DiasGravados(p)));
    // The derived dialog's code goes into the same transaction as the period; an exception in
    // either write leaves before Commit.
    GravaFiltroComplementar();
    transacao.Commit();
    // Comes after Commit so that qyFiltro holds the row as written, even one that did not exist
    // when the dialog opened.
    AbreFiltroUsuario(*qyFiltro, TabelaFiltro(), EmpresaFiltro(), UsuarioFiltro());
}

// The group lines up with gbPeriodo and shares its parent, which owns it. The form is resized to
// leave 60 pixels below: altura 82 makes it kTopoGrupo + 142 high.
QGroupBox* TfmrFiltroBaseData::NovoGrupo(const QString& titulo, int altura) {
    auto* g = new QGroupBox(titulo, gbPeriodo->parentWidget());
    g->setGeometry(gbPeriodo->x(), kTopoGrupo, gbPeriodo->width(), altura);
    resize(width(), kTopoGrupo + altura + 60);
    return g;
}

// ---------------------------------------------------------------- sow and male

TfmrFiltroAnimal::TfmrFiltroAnimal(QWidget* parent, const QString& tabela, const QString& chave, const QString& todos,
                                   const QString& especifico, const QString& mensagem, bool nomesTraduzidos)
    : TfmrFiltroBaseData(parent), m_tabela(tabela), m_chave(chave), m_mensagem(mensagem), m_nomesTraduzidos(nomesTraduzidos) {
    // This body runs before that of the derived class, so what differs between sow and male has to
    // arrive as arguments. m_nomesTraduzidos is already set when NomeIdentificacao is called
    // below.
    QGroupBox* g = NovoGrupo(QString(), 82);
    g->setObjectName(QStringLiteral("gbAnimal"));
    raTodos = new TvdRadioButton(todos, g);
    raTodos->setGeometry(10, 8, 400, 21);
    raTodos->setChecked(true);
    raEspecifico = new TvdRadioButton(especifico, g);
    raEspecifico->setGeometry(10, 30, 400, 21);
    stAnimal = new TvdLabel(g);
    stAnimal->setObjectName(QStringLiteral("stAnimal"));
    stAnimal->setGeometry(28, 54, 120, 21);
    // A value not starting with N, blank included, turns the second identification on. seID2 is
    // created either way and merely hidden, so the other methods use it without testing.
    const bool id2 = !ContextoGranja.flID2.startsWith(QLatin1Char('N'));
    const QString prefixo = chave == QLatin1String("cdMatriz") ? QStringLiteral("seMatriz") : QStringLiteral("seReprodutor");
    seID1 = CriaControle<TvdSearch>(g, (prefixo + QStringLiteral("ID1")).toLatin1().constData(), 110);
    seID2 = CriaControle<TvdSearch>(g, (prefixo + QStringLiteral("ID2")).toLatin1().constData(), 110);
    seID1->move(150, 54);
    stBarra = new TvdLabel(QStringLiteral(" /  "), g);
    stBarra->setObjectName(QStringLiteral("stBarra"));
    // The positions follow the real width of seID1: at 110 the bar starts at 264 and the second
    // box at 282.
    stBarra->setGeometry(150 + seID1->width() + 4, 54, 16, 21);
    seID2->move(stBarra->x() + stBarra->width() + 2, 54);
    seID2->setMaxLength(12);
    stAnimal->setBuddy(seID1);
    // A blank company becomes "0", so the WHERE clause below still has an operand.
    const QString empresa = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa().trimmed().isEmpty() ? QStringLiteral("0") : vdAplicacao.GetEmpresa());
    for (TvdSearch* s : {seID1, seID2}) {
        const QString campo = ehId2(s) ? QStringLiteral("ID2") : QStringLiteral("ID1");
        TPresetPesquisa p;
        p.vdTableName = tabela;
        p.vdPrimaryKeyName = chave;
        p.colunas << TColunaPesquisa{QStringLiteral("ID1"), NomeIdentificacao(1), 100};
        if (id2) p.colunas << TColunaPesquisa{QStringLiteral("ID2"), NomeIdentificacao(2), 100};
        p.vdSearchFields = p.vdTextFields = p.vdOrderFields = {campo};
        AplicaPresetPesquisa(s, p);
        // one clause a line: the lookup puts its condition before the ORDER BY line
        s->Config.vdSQL = {QStringLiteral("SELECT ") + chave + QStringLiteral(", ID1, ID2 FROM ") + tabela,
                           QStringLiteral("WHERE cdEmpresa = ") + empresa, QStringLiteral("ORDER BY ") + campo};
        s->SetvdConnection(vdAplicacao.GetADOConnection());
        // A lookup or a clearing in one box reaches the other through these hooks. s is captured
        // by value because the loop variable is gone when they run.
        s->vdAfterLookup = [this, s](QObject*) { SincronizaDe(s); };
        s->vdOnClear = [this, s](QObject*) { SincronizaDe(s); };
    }
    seID2->setVisible(id2);
    stBarra->setVisible(id2);
    seID1->OnExit = [this](QObject*) { seID1Exit(); };
    // Qt emits clicked for a user's action, not for setChecked, so seID1Exit and CarregaFiltro can
    // select this radio without emptying the boxes.
    connect(raTodos, &QRadioButton::clicked, this, [this] {
        for (TvdSearch* s : {seID1, seID2}) s->Clear();
    });
}

QString TfmrFiltroAnimal::NomeIdentificacao(int id) const {
    if (m_nomesTraduzidos) return id == 1 ? RotuloId1() : RotuloId2();
    return (id == 1 ? ContextoGranja.ID1 : ContextoGranja.ID2).nome;
}

// Gives the other box the record chosen in origem, or clears it when origem has no code. The other
// box has the same hooks, so they are detached meanwhile; otherwise its change could call back
// here.
void TfmrFiltroAnimal::SincronizaDe(TvdSearch* origem) {
    TvdSearch* outro = origem == seID1 ? seID2 : seID1;
    const auto depois = outro->vdAfterLookup;
    const auto limpa = outro->vdOnClear;
    outro->vdAfterLookup = nullptr;
    outro->vdOnClear = nullptr;
    // The destructor restores the hooks on every way out, exceptions included. Without it a failed
    // lookup would leave the other box no longer passing on its changes.
    struct TReliga {
        TvdSearch* s;
        std::function<void(QObject*)> a, l;
        ~TReliga() {
            s->vdAfterLookup = a;
            s->vdOnClear = l;
        }
    } religa{outro, depois, limpa};
    // The :: is needed to reach the free function, which the member of the same name hides.
    const QString codigo = ::CodigoEscolhido(origem, m_chave.toLatin1().constData());
    if (codigo.isEmpty()) {
        outro->Clear();
    } else if (::CodigoEscolhido(outro, m_chave.toLatin1().constData()) != codigo) {
        // Not reached when the other box already has this code, which spares a repeated lookup.
        outro->PesquisaCodigo(codigo);
    }
    // seID2 gets no OnExit hook in the constructor, so the radios follow it from here. It has to
    // be the last step, because seID1Exit judges by the text of seID1, filled or cleared just
    // above.
    if (origem == seID2) seID1Exit();
}

void TfmrFiltroAnimal::seID1Exit() {
    if (seID1->text().trimmed().isEmpty()) raTodos->setChecked(true);
    else raEspecifico->setChecked(true);
}

QString TfmrFiltroAnimal::CodigoEscolhido() const {
    // The radio comes first: a record left in the boxes does not count while all animals are
    // selected. Reading seID1 is enough because SincronizaDe keeps seID2 on the same record.
    if (!raEspecifico->isChecked()) return {};
    return ::CodigoEscolhido(seID1, m_chave.toLatin1().constData());
}

void TfmrFiltroAnimal::CarregaFiltro() {
    TfmrFiltroBaseData::CarregaFiltro();
    QString rotulo = NomeIdentificacao(1);
    if (!ContextoGranja.flID2.startsWith(QLatin1Char('N'))) rotulo += QStringLiteral(" / ") + NomeIdentificacao(2);
    stAnimal->setText(rotulo);
    const QString codigo = codigoSalvo(*qyFiltro, m_chave);
    if (codigo.isEmpty()) {
        raTodos->setChecked(true);
        return;
    }
    // A lookup started in seID1 updates seID2 but not the radios, so this one has to be set by
    // hand.
    raEspecifico->setChecked(true);
    seID1->PesquisaCodigo(codigo);
}

void TfmrFiltroAnimal::ValidaFiltro() {
    if (raEspecifico->isChecked() && seID1->text().trimmed().isEmpty()) {
        QStringList valores;
        // A message with %p gets the farm's word for the male, passed twice so that up to two
        // places can be filled. Other messages get no values.
        if (m_mensagem.contains(QLatin1String("%p"))) {
            const QString nome = ContextoGranja.TermoReprodutor().toLower();
            valores = {nome, nome};
        }
        Recusa({m_mensagem, valores, seID1->objectName()});
    }
    TfmrFiltroBaseData::ValidaFiltro();
}

void TfmrFiltroAnimal::GravaFiltroComplementar() {
    // Runs inside the transaction of MontaFiltro. With all animals selected the code passed is
    // empty, and CarregaFiltro reads an empty column back as that same choice.
    GravaCodigoFiltroManejo(*qyFiltro->Connection(), EmpresaFiltro(), UsuarioFiltro(), m_chave, CodigoEscolhido());
}

void TfmrFiltroAnimal::LimpaCampos() {
    TfmrFiltroBaseData::LimpaCampos();
    raTodos->setChecked(true);
    for (TvdSearch* s : {seID1, seID2}) s->Clear();
}

// The final true takes the identification names from RotuloId1 and RotuloId2. The shared widgets
// get their sow names only after the base constructor has built them.
TfmrFiltroMatriz::TfmrFiltroMatriz(QWidget* parent)
    : TfmrFiltroAnimal(parent, QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), QStringLiteral("de todas as matrizes"),
                       QStringLiteral("apenas da matriz selecionada abaixo:"),
                       Traduz(MsgFiltroManejoMatriz, QStringLiteral("umrConst_msg_eFiltroMatriz")), true) {
    setObjectName(QStringLiteral("fmrFiltroMatriz"));
    setWindowTitle(QStringLiteral("Filtro de Matriz"));
    raTodos->setObjectName(QStringLiteral("raTodasMatrizes"));
    raEspecifico->setObjectName(QStringLiteral("raMatrizEspecifica"));
    stAnimal->setObjectName(QStringLiteral("stMatriz"));
    for (TvdSearch* s : {seID1, seID2}) s->vdSearchFormCaption = Traduz(QStringLiteral("Matrizes"));
}

// The farm's own word replaces %p in the captions before they reach the base constructor, while a
// %p in the refusal message waits for ValidaFiltro. The final false takes the identification names
// from ContextoGranja.
TfmrFiltroReprodutor::TfmrFiltroReprodutor(QWidget* parent)
    : TfmrFiltroAnimal(parent, QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"),
                       QStringLiteral("de todos os %p").replace(QStringLiteral("%p"), ContextoGranja.Termo(3).plural.toLower()),
                       QStringLiteral("apenas do %p selecionado abaixo:").replace(QStringLiteral("%p"), ContextoGranja.TermoReprodutor().toLower()),
                       Traduz(MsgFiltroManejoReprodutor, QStringLiteral("umrConst_msg_eFiltroReprodutor")), false) {
    setObjectName(QStringLiteral("fmrFiltroReprodutor"));
    const QString titulo = Traduz(QStringLiteral("Filtro de ") + ContextoGranja.TermoReprodutor());
    setWindowTitle(titulo);
    if (stOperacaoTela) stOperacaoTela->setText(titulo);
    raTodos->setObjectName(QStringLiteral("raTodosReprodutores"));
    raEspecifico->setObjectName(QStringLiteral("raReprodutorEspecifico"));
    stAnimal->setObjectName(QStringLiteral("stReprodutor"));
    for (TvdSearch* s : {seID1, seID2}) s->vdSearchFormCaption = ContextoGranja.TermoReprodutor();
}

// ---------------------------------------------------------------- lot

TfmrFiltroLote::TfmrFiltroLote(QWidget* parent) : TfmrFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fmrFiltroLote"));
    setWindowTitle(QStringLiteral("Filtro de Lote"));
    QGroupBox* g = NovoGrupo(QStringLiteral(" Mostrar na tela os lançamentos "), 96);
    g->setObjectName(QStringLiteral("gbLote"));
    raTodosLotes = new TvdRadioButton(QStringLiteral("de todos os lotes"), g);
    raTodosLotes->setObjectName(QStringLiteral("raTodosLotes"));
    raTodosLotes->setGeometry(10, 20, 400, 21);
    raTodosLotes->setChecked(true);
    raLoteEspecifico = new TvdRadioButton(QStringLiteral("apenas do lote selecionado abaixo:"), g);
    raLoteEspecifico->setObjectName(QStringLiteral("raLoteEspecifico"));
    raLoteEspecifico->setGeometry(10, 44, 400, 21);
    auto* stLote = new TvdLabel(QStringLiteral("&Lote"), g);
    stLote->setGeometry(28, 68, 40, 21);
    seLote = CriaControle<TvdSearch>(g, "seLote", 200);
    seLote->move(80, 68);
    stLote->setBuddy(seLote);
    TPresetPesquisa p;
    ConfiguraPesquisaLote(p);
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lote"));
    p.vdSearchFields = p.vdTextFields = p.vdOrderFields = {QStringLiteral("L.nmLote")};
    AplicaPresetPesquisa(seLote, p);
    // The key carries the prefix L like the other columns set here, while GravaFiltroComplementar
    // reads the chosen code by the plain name cdLote.
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    seLote->OnExit = [this](QObject*) { seLoteExit(); };
    connect(raTodosLotes, &QRadioButton::clicked, this, [this] { seLote->Clear(); });
}

void TfmrFiltroLote::FormShow() {
    // Connection and SQL are set before the base FormShow, so a search begun from there already
    // has both.
    seLote->SetvdConnection(qyFiltro->Connection());
    // every lot of the farm in every phase, fixed ones included, newest name first
    mrSQLFirebird.RetornaSaldoLote(seLote->Config.vdSQL, {}, {}, {}, {}, {}, true, 7);
    TfmrFiltroBaseData::FormShow();
}

void TfmrFiltroLote::seLoteExit() {
    // Text in the box selects the single lot, blank text all lots. setChecked does not emit
    // clicked, so the lot just chosen is not cleared.
    if (seLote->text().trimmed().isEmpty()) raTodosLotes->setChecked(true);
    else raLoteEspecifico->setChecked(true);
}

void TfmrFiltroLote::CarregaFiltro() {
    TfmrFiltroBaseData::CarregaFiltro();
    const QString codigo = codigoSalvo(*qyFiltro, QStringLiteral("cdLote"));
    if (codigo.isEmpty()) {
        raTodosLotes->setChecked(true);
        return;
    }
    // Set before the lookup because PesquisaCodigo is not tied to the radios here; seLoteExit is
    // hooked to leaving the box.
    raLoteEspecifico->setChecked(true);
    seLote->PesquisaCodigo(codigo);
}

void TfmrFiltroLote::ValidaFiltro() {
    if (raLoteEspecifico->isChecked() && seLote->text().trimmed().isEmpty())
        Recusa({Traduz(MsgFiltroManejoLote, QStringLiteral("umrConst_msg_eFiltroLote")), {}, QStringLiteral("seLote")});
    TfmrFiltroBaseData::ValidaFiltro();
}

void TfmrFiltroLote::GravaFiltroComplementar() {
    // The radio decides, not the box: with raTodosLotes selected the code written is empty even if
    // seLote still holds a lot.
    const QString codigo = raLoteEspecifico->isChecked() ? ::CodigoEscolhido(seLote, "cdLote") : QString();
    GravaCodigoFiltroManejo(*qyFiltro->Connection(), EmpresaFiltro(), UsuarioFiltro(), QStringLiteral("cdLote"), codigo);
}

void TfmrFiltroLote::LimpaCampos() {
    TfmrFiltroBaseData::LimpaCampos();
    // Selecting the radio in code does not fire the click handler that empties seLote, hence the
    // separate Clear.
    raTodosLotes->setChecked(true);
    seLote->Clear();
}
