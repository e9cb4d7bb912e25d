/*
 * Lets the user choose which farms take part in the integration with one system and accept its
 * terms. Each time the window is shown, the code loads the system, fills the farm list and shows
 * the terms, in that order. Ticking a farm writes the mark to the database at once and reads the
 * list again, so the grid only mirrors what is stored. Confirming validates the number of marked
 * farms against the acceptance box, and only a valid choice is saved and passed on to the base
 * form.
 */
#include "central/TfmrConfigIntegracaoSistemas.h"

#include "central/IntegracaoSistemas.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"
#include "ui/controls/IconesFuncao.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/vdComum.h"

#include <QEvent>
#include <QLabel>
#include <QShowEvent>

namespace {
constexpr int kLargura = 560;
constexpr int kMargem = 12;
}  // namespace

TfmrConfigIntegracaoSistemas::TfmrConfigIntegracaoSistemas(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fmrConfigIntegracaoSistemas"));
    setWindowTitle(QStringLiteral("Integração de Dados"));
    QWidget* p = vdPanel1 ? static_cast<QWidget*>(vdPanel1) : this;
    const int largura = kLargura - 2 * kMargem;
    // y runs down the form: each block is placed at it and then moves it by its own height plus a
    // gap, so a new block only has to do the same. The final value sets the height of the window.
    int y = AlturaFaixa + 10;

    pnCabecalho = new TvdPanel(p);
    pnCabecalho->setObjectName(QStringLiteral("pnCabecalho"));
    pnCabecalho->setGeometry(kMargem, y, largura, 24);
    lbCabecalho = new QLabel(QStringLiteral("Selecione a(s) granja(s) que deseja ativar a integração"), pnCabecalho);
    lbCabecalho->setObjectName(QStringLiteral("lbCabecalho"));
    lbCabecalho->setGeometry(6, 3, largura - 12, 18);
    QFont negrito = lbCabecalho->font();
    negrito.setBold(true);
    lbCabecalho->setFont(negrito);
    y += 28;

    gridGranjas = new TvdDBGrid(p);
    gridGranjas->setObjectName(QStringLiteral("gridGranjas"));
    gridGranjas->setGeometry(kMargem, y, largura, 170);
    gridGranjas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGranjas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Of the 536 pixels of the grid the farm takes 446 and the check column 70, which leaves 20
    // free.
    gridGranjas->AddColumn(QStringLiteral("nmEmpresa"), QStringLiteral("Granja"), largura - 90);
    TvdColumn& ativar = gridGranjas->AddColumn(QStringLiteral("flAtivaIntegracao"), QStringLiteral("Ativar?"), 70);
    ativar.vdColStyle = vdcosCheckbox;
    ativar.Alignment = Qt::AlignCenter;
    ativar.TitleAlignment = Qt::AlignCenter;
    // The strings the grid passes are ignored; marcaLinha reads the stored mark and inverts it.
    gridGranjas->vdOnGravaCheck = [this](int linha, const QString&, const QString&) { marcaLinha(linha); };
    y += 174;

    // Builds one button with its label and hands the label back through rotulo, which must be the
    // member that eventFilter compares. The label's object name comes from the button's:
    // "btMarcarTodos" gives "lbMarcarTodos".
    auto botao = [&](const char* nome, const char* icone, const QString& texto, QLabel*& rotulo, int x, bool marcar) {
        auto* b = new TvdSpeedButton(p);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(QIcon(ImagemIconeFuncao(QLatin1String(icone))));
        b->setGeometry(x, y, 22, 22);
        // marcar is captured by value because the handler outlives the constructor's locals.
        b->OnClick = [this, marcar] { btMarcarTodosClick(marcar); };
        rotulo = new QLabel(texto, p);
        rotulo->setObjectName(QStringLiteral("lb") + QLatin1String(nome).mid(2));
        rotulo->setGeometry(x + 26, y + 3, 110, 18);
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);  // the label clicks as its button does
        return b;
    };
    btMarcarTodos = botao("btMarcarTodos", "MARCAR_TODOS", QStringLiteral("Marcar todas"), lbMarcarTodos, kMargem, true);
    btDesmarcarTodos = botao("btDesmarcarTodos", "DESMARCAR_TODOS", QStringLiteral("Desmarcar todas"), lbDesmarcarTodos, kMargem + 150, false);
    y += 30;

    gbTermoAceite = new TGroupBox(QStringLiteral(" TERMO DE ACEITE "), p);
    gbTermoAceite->setObjectName(QStringLiteral("gbTermoAceite"));
    gbTermoAceite->setGeometry(kMargem, y, largura, 130);
    cbTermoAceite = new TvdCheckBox(QStringLiteral("Estou de acordo com o Termo de Aceite abaixo"), gbTermoAceite);
    cbTermoAceite->setObjectName(QStringLiteral("cbTermoAceite"));
    cbTermoAceite->setGeometry(10, 20, largura - 20, 18);
    cbTermoAceite->OnClick = [this] { cbTermoAceiteClick(); };
    lbTermoAceite = new QLabel(gbTermoAceite);
    lbTermoAceite->setObjectName(QStringLiteral("lbTermoAceite"));
    lbTermoAceite->setWordWrap(true);
    lbTermoAceite->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbTermoAceite->setGeometry(10, 44, largura - 20, 78);
    y += 140;

    resize(kLargura, y + 50);
    // showEvent reads this property when the CodigoSistema member is not positive, so a caller can
    // set the system by property before showing the form.
    setProperty("CodigoSistema", 0);
}

// The application's connection is preferred and the data module's is the fallback. With neither it
// raises, so callers can dereference the result without a test.
TvdConnection* TfmrConfigIntegracaoSistemas::conexao() const {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c && vdDataModule) c = &vdDataModule->ADOConnection();
    if (!c) throw EvdErro(QStringLiteral("Sem conexão com o banco de dados."));
    return c;
}

void TfmrConfigIntegracaoSistemas::showEvent(QShowEvent* e) {
    TfvdFormConfirmarCancelarBase2002::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Reloading then would discard what the user has done to the acceptance box.
    if (e->spontaneous()) return;
    if (CodigoSistema <= 0) CodigoSistema = property("CodigoSistema").toInt();
    // The order matters: AbreSistema sets the name, terms and active flag that MostraSistema and
    // the title use, and CarregaGranjas sets the count that decides the buttons below.
    AbreSistema();
    CarregaGranjas();
    MostraSistema();
    if (stOperacaoTela) stOperacaoTela->setText(SubstituiParametros(QStringLiteral("INTEGRAÇÃO DE DADOS Mirel - %p"), {NomeSistema}).toUpper());
    // With a single farm, marking all adds nothing to its own check box, so both buttons and their
    // labels are hidden.
    const bool varias = QuantidadeGranjas > 1;
    for (QWidget* w : {static_cast<QWidget*>(btMarcarTodos), static_cast<QWidget*>(btDesmarcarTodos),
                       static_cast<QWidget*>(lbMarcarTodos), static_cast<QWidget*>(lbDesmarcarTodos)})
        w->setVisible(varias);
}

void TfmrConfigIntegracaoSistemas::AbreSistema() {
    const TSistemaIntegracao s = AbreSistemaIntegracao(*conexao(), CodigoSistema);
    NomeSistema = s.nome;
    m_termo = s.termoAceite;
    m_haGranjasAtivas = s.haGranjasAtivas;
}

void TfmrConfigIntegracaoSistemas::CarregaGranjas() {
    QuantidadeGranjas = CarregaGranjasIntegracao(*conexao(), CodigoSistema);
    // The query needs its connection before reabreGranjas opens it.
    qyGranjas.SetConnection(conexao());
    reabreGranjas();
}

// Runs the farm query again and binds it to the grid, after every change of the marks. The order
// by cdEmpresa keeps each farm on the same row, which lets marcaLinha select it again by number.
void TfmrConfigIntegracaoSistemas::reabreGranjas() {
    qyGranjas.Close();
    qyGranjas.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + TabelaGranjasIntegracao() + QStringLiteral(" ORDER BY cdEmpresa")};
    qyGranjas.Open();
    gridGranjas->SetDataSet(&qyGranjas);
    gridGranjas->AplicaColunas();
}

void TfmrConfigIntegracaoSistemas::MostraSistema() {
    // A system that already has active farms opens with its terms shown as accepted.
    cbTermoAceite->SetChecked(m_haGranjasAtivas);
    lbTermoAceite->setText(m_termo);
}

void TfmrConfigIntegracaoSistemas::marcaLinha(int linha) {
    // Ignores a click that matches no row, such as one on an empty list.
    if (linha < 0 || linha >= qyGranjas.RecordCount()) return;
    const int empresa = qyGranjas.Valor(linha, qyGranjas.IndiceCampo(QStringLiteral("cdEmpresa"))).toInt();
    // The farm and its present mark are read before the update, since reabreGranjas replaces the
    // rows. A marked farm is unmarked and the reverse.
    const bool marcada = TvdDBGrid::ValorMarcado(qyGranjas.Valor(linha, qyGranjas.IndiceCampo(QStringLiteral("flAtivaIntegracao"))));
    MarcaGranjaIntegracao(*conexao(), empresa, !marcada);
    reabreGranjas();
    gridGranjas->selectRow(linha);
}

void TfmrConfigIntegracaoSistemas::btMarcarTodosClick(bool marcar) {
    TCursorEspera espera;
    MarcaTodasGranjasIntegracao(*conexao(), marcar);
    reabreGranjas();
}

bool TfmrConfigIntegracaoSistemas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && (o == lbMarcarTodos || o == lbDesmarcarTodos)) {
        // The label that was clicked decides the value: true for "Marcar todas", false for the
        // other. Returning true ends the event here, and everything else goes on to the base form.
        btMarcarTodosClick(o == lbMarcarTodos);
        return true;
    }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}

// Takes the palette of the terms label, which nothing here recolours, and so clears the red left
// by a refused confirmation.
void TfmrConfigIntegracaoSistemas::cbTermoAceiteClick() { cbTermoAceite->setPalette(lbTermoAceite->palette()); }

// Returns true only after saving; on a refusal it shows the reason, moves the focus to the
// acceptance box and leaves the data alone. The leading :: in the saving call matters, since the
// bare name would find this method instead of the free function.
bool TfmrConfigIntegracaoSistemas::GravaIntegracoes() {
    // The count comes through the connection, not from the grid, as each tick has already been
    // stored.
    switch (ValidaTermoAceite(ContaGranjasAtivadas(*conexao()), cbTermoAceite->Checked())) {
    case TRecusaIntegracao::TermoObrigatorio:
        MensagemErro(SubstituiParametros(msg_eCampoObrigatorio, {QStringLiteral("Termo de Aceite")}));
        cbTermoAceite->setFocus(Qt::OtherFocusReason);
        return false;
    case TRecusaIntegracao::SemGranja: {
        MensagemErro(QStringLiteral("É necessário selecionar ao menos uma granja."));
        cbTermoAceite->setFocus(Qt::OtherFocusReason);
        // The red text stays until the next click on the box, when cbTermoAceiteClick restores it.
        QPalette vermelho = cbTermoAceite->palette();
        vermelho.setColor(QPalette::WindowText, Qt::red);
        cbTermoAceite->setPalette(vermelho);
        return false;
    }
    case TRecusaIntegracao::Nenhuma: break;
    }
    ::GravaIntegracoes(*conexao(), CodigoSistema, vdAplicacao.GetcdUsuario().toInt(), cbTermoAceite->Checked(), Hoje());
    return true;
}

void TfmrConfigIntegracaoSistemas::btConfirmarClick() {
    // A refusal stops here, so the base form's confirmation does not run and the user can correct
    // the choice.
    if (!GravaIntegracoes()) return;
    MensagemInformacao(msg_aOperacaoConcluida);
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
