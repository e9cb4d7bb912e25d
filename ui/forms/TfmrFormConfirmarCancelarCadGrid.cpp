#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Ini.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/util/FormHelpers.h"
#include "ui/util/FormPrincipal.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

TfmrFormConfirmarCancelarCadGrid::TfmrFormConfirmarCancelarCadGrid(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    qyDados.setParent(this);
    qyDados.SetConnection(Ciclo.Conexao());
    pnTitulo = new TvdPanel(vdPanel1);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->BevelOuter = bvNone;
    pnTitulo->SetColor(CorTColor(vdCores::FaixaEscura));
    lbTitulo = new QLabel(QStringLiteral("Dados já cadastrados"), pnTitulo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QPalette pt = lbTitulo->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    lbTitulo->setPalette(pt);
    lbTitulo->move(8, 3);
    pnTitulo->hide();

    pnDados = new TvdPanel(vdPanel1);
    pnDados->setObjectName(QStringLiteral("pnDados"));
    pnDados->BevelOuter = bvNone;
    pnDados->SetColor(Qt::white);
    gridDados = new TvdDBGrid(pnDados);
    gridDados->setObjectName(QStringLiteral("gridDados"));
    auto* l = new QVBoxLayout(pnDados);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(gridDados);
    gridDados->SetDataSet(&qyDados);
    pnDados->hide();

    btDados = new TvdBitBtn(vdPanel1);
    btDados->setObjectName(QStringLiteral("btDados"));
    btDados->setFixedSize(22, 14);
    btDados->setText(QStringLiteral(" "));
    btDados->OnClick = [this] { MostraEscondeDados(); };
}

// The grid lets go of the list before the query member goes.
TfmrFormConfirmarCancelarCadGrid::~TfmrFormConfirmarCancelarCadGrid() { gridDados->SetDataSet(nullptr); }

void TfmrFormConfirmarCancelarCadGrid::FormCreate() {
    AlturaTotal = height();
    TfmrFormConfirmarCancelarCad::FormCreate();
    CarregaBitmapsBotao(btDados, QStringLiteral("EXPANDIR2"), QStringLiteral("EXPANDIR_OVER2"), QStringLiteral("EXPANDIR_DOWN2"));
    btDados->vdTransparent = false;
    posicionaGrade();
}

void TfmrFormConfirmarCancelarCadGrid::posicionaGrade() {
    if (!btDados) return;
    const int baseBotoes = btConfirmar->y();
    btDados->move((vdPanel1->width() - btDados->width()) / 2, vdPanel1->height() - btDados->height() - 2);
    const int largura = vdPanel1->width() - 20;
    pnDados->setGeometry(10, baseBotoes - 8 - AlturaDados, largura, AlturaDados);
    pnTitulo->setGeometry(10, pnDados->y() - 2 - AlturaTitulo, largura, AlturaTitulo);
}

void TfmrFormConfirmarCancelarCadGrid::resizeEvent(QResizeEvent* e) {
    TfmrFormConfirmarCancelarCad::resizeEvent(e);
    posicionaGrade();
}

void TfmrFormConfirmarCancelarCadGrid::AplicaCores() {
    TfmrFormConfirmarCancelarCad::AplicaCores();
    QPalette p = gridDados->palette();
    p.setColor(QPalette::Base, Qt::white);
    gridDados->setPalette(p);
}

bool TfmrFormConfirmarCancelarCadGrid::DadosVisiveis() const { return !pnDados->isHidden(); }

void TfmrFormConfirmarCancelarCadGrid::FormShow() {
    TfmrFormConfirmarCancelarCad::FormShow();
    if (QWidget* principal = FormPrincipal(); principal && principal != this)
        move(principal->x() + (principal->width() - width()) / 2, principal->y() + (principal->height() + 80 - AlturaTotal) / 2);
    if (Operacao() == QLatin1Char('E')) {
        btDados->hide();
        pnDados->hide();
        pnTitulo->hide();
        resize(width(), AlturaTotal - alturaGrade());
        return;
    }
    if (LeSecaoINI(QStringLiteral("Sistema"), QStringLiteral("Cadastros")).isEmpty()) {
        // First opening on this installation: the grid open and no toggle.
        btDados->hide();
        resize(width(), AlturaTotal - alturaGrade());
        MostraEscondeDados();
        return;
    }
    const bool aberta = LeIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid")) == QLatin1String("S");
    pnDados->setVisible(!aberta);
    pnTitulo->setVisible(!aberta);
    resize(width(), aberta ? AlturaTotal - alturaGrade() : AlturaTotal);
    MostraEscondeDados();
}

void TfmrFormConfirmarCancelarCadGrid::MostraEscondeDados() {
    if (DadosVisiveis()) {
        pnDados->hide();
        pnTitulo->hide();
        if (NomeTabela().isEmpty()) SetaInfoTabela();
        if (NomeTabela().isEmpty()) {
            ::MensagemErro(QStringLiteral("Falha %p"),
                           {QStringLiteral(" o metodo ") + objectName() + QStringLiteral(".SetaInfoTabela") +
                            QStringLiteral(" não implementado.")});
            return;
        }
        qyDados.Close();
        qyDados.SetConnection(Ciclo.Conexao());
        qyDados.SQL().clear();
        qyDados.SQL() << QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(NomeTabela()) + QStringLiteral(" WHERE (") +
                             ExigeIdentificadorSQL(CampoChave()) + QStringLiteral(" = -1)");
        qyDados.Open();
        CarregaBitmapsBotao(btDados, QStringLiteral("EXPANDIR2"), QStringLiteral("EXPANDIR_OVER2"), QStringLiteral("EXPANDIR_DOWN2"));
        btDados->setText(QStringLiteral("▼"));
        btDados->setToolTip(Traduz(QStringLiteral("Clique aqui para ver os dados já cadastrados")));
        resize(width(), height() - alturaGrade());
    } else {
        qyDados.Close();
        qyDados.SetConnection(Ciclo.Conexao());
        AbreDadosCadastrados();
        CarregaBitmapsBotao(btDados, QStringLiteral("REDUZIR2"), QStringLiteral("REDUZIR_OVER2"), QStringLiteral("REDUZIR_DOWN2"));
        btDados->setText(QStringLiteral("▲"));
        btDados->setToolTip(Traduz(QStringLiteral("Clique aqui para esconder os dados já cadastrados")));
        resize(width(), height() + alturaGrade());
        pnDados->show();
        pnTitulo->show();
    }
    posicionaGrade();
    update();
    if (ControleNome && ControleNome->isEnabled()) ControleNome->setFocus(Qt::OtherFocusReason);
}

void TfmrFormConfirmarCancelarCadGrid::AbreDadosCadastrados() {
    TvdQuery& q = qyDados;
    vdCustomSQL.Seek(q, NomeTabela(), {CampoNome}, {CampoChave() + QStringLiteral(" AS Codigo"), CampoNome + QStringLiteral(" AS Nome")},
                     {}, {});
}

void TfmrFormConfirmarCancelarCadGrid::btConfirmarClick() {
    TfmrFormConfirmarCancelarCad::btConfirmarClick();
    // The list shows the new record whenever it is open (also without the toggle).
    if (Operacao() == QLatin1Char('I') && DadosVisiveis()) {
        qyDados.Close();
        AbreDadosCadastrados();
    }
}

void TfmrFormConfirmarCancelarCadGrid::FormClose() {
    TfmrFormConfirmarCancelarCad::FormClose();
    if (Operacao() != QLatin1Char('E'))
        GravaIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid"),
                        DadosVisiveis() ? QStringLiteral("S") : QStringLiteral("N"));
}
