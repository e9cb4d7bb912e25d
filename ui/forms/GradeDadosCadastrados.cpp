/*
 * Manages a collapsible list of existing records inside an entry form, changing the form's height
 * along with it. The form's own toggle calls Fecha or Abre and then Conclui, which places the
 * pieces again for the new height. Whether the list is open is read from the data panel's hidden
 * flag, not from a separate member. AoMostrar restores the remembered state by running that
 * toggle, and GravaEstado stores it at closing.
 */
#include "ui/forms/GradeDadosCadastrados.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Ini.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/util/FormHelpers.h"
#include "ui/util/FormPrincipal.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kSecao = QStringLiteral("Cadastros");
const QString kChave = QStringLiteral("DadosGrid");
}  // namespace

// A null connection falls back to the application's. The widgets belong to `painel` while the
// query is a member here, and the destructor still uses the grid, so this object must be destroyed
// before the panel's children are.
TGradeDadosCadastrados::TGradeDadosCadastrados(QWidget* form, QWidget* painel, QWidget* referencia, TvdConnection* conexao)
    : qyDados(conexao ? conexao : vdAplicacao.GetADOConnection()), m_form(form), m_painel(painel), m_referencia(referencia) {
    // A child of the form, so moving the form to another connection moves the list too.
    qyDados.setParent(form);
    pnTitulo = new TvdPanel(painel);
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

    pnDados = new TvdPanel(painel);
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

    btDados = new TvdBitBtn(painel);
    btDados->setObjectName(QStringLiteral("btDados"));
    btDados->setFixedSize(22, 14);
    btDados->setText(QStringLiteral(" "));
}

// The grid lets go of the list before the query goes (the widgets outlive this member).
TGradeDadosCadastrados::~TGradeDadosCadastrados() { gridDados->SetDataSet(nullptr); }

// isHidden tells whether the panel itself was hidden, so the answer also holds while the form is
// not on screen yet or is already closed, when isVisible would give false.
bool TGradeDadosCadastrados::Visivel() const { return !pnDados->isHidden(); }

void TGradeDadosCadastrados::PreparaBotao() {
    CarregaBitmapsBotao(btDados, QStringLiteral("EXPANDIR2"), QStringLiteral("EXPANDIR_OVER2"), QStringLiteral("EXPANDIR_DOWN2"));
    btDados->vdTransparent = false;
    Posiciona();
}

void TGradeDadosCadastrados::Posiciona() {
    // Everything is stacked upwards from the reference button. With the button at y 300, the grid
    // starts at 300 - 8 - 170 = 122 and the title at 122 - 2 - 22 = 98.
    const int baseBotoes = m_referencia->y();
    btDados->move((m_painel->width() - btDados->width()) / 2, m_painel->height() - btDados->height() - 2);
    const int largura = m_painel->width() - 20;
    pnDados->setGeometry(10, baseBotoes - 8 - AlturaDados, largura, AlturaDados);
    pnTitulo->setGeometry(10, pnDados->y() - 2 - AlturaTitulo, largura, AlturaTitulo);
}

void TGradeDadosCadastrados::AplicaCores() {
    QPalette p = gridDados->palette();
    p.setColor(QPalette::Base, Qt::white);
    gridDados->setPalette(p);
}

void TGradeDadosCadastrados::Centraliza(int alturaTotal) const {
    // Uses the height given by the caller, not the form's current one, so the position does not
    // depend on whether the list is open. With a main form 700 high and a total of 400, the form
    // lands (700 + 80 - 400) / 2 = 190 below its top.
    if (QWidget* principal = FormPrincipal(); principal && principal != m_form)
        m_form->move(principal->x() + (principal->width() - m_form->width()) / 2,
                     principal->y() + (principal->height() + 80 - alturaTotal) / 2);
}

void TGradeDadosCadastrados::AoMostrar(QChar operacao, int alturaTotal, const std::function<void()>& alterna) {
    Centraliza(alturaTotal);
    // `alturaTotal` is the height with the list open; the list takes 22 + 2 + 170 + 2 = 196 of it,
    // so 500 leaves 304.
    const int semGrade = alturaTotal - AlturaGrade();
    if (operacao == QLatin1Char('E')) {
        btDados->hide();
        pnDados->hide();
        pnTitulo->hide();
        m_form->resize(m_form->width(), semGrade);
        return;
    }
    if (LeSecaoINI(QStringLiteral("Sistema"), kSecao).isEmpty()) {
        // First opening on this installation: the list open and no toggle.
        btDados->hide();
        m_form->resize(m_form->width(), semGrade);
        // The panels are still hidden from the constructor, so the toggle opens the list and adds
        // its height to the short form.
        alterna();
        return;
    }
    // The panels and the height are first set to the opposite of the remembered state, because the
    // toggle then reverses them. For "S" the form starts short with the list hidden and the toggle
    // opens it; otherwise it starts tall and the toggle closes it.
    const bool aberta = LeIniSistema(kSecao, kChave) == QLatin1String("S");
    pnDados->setVisible(!aberta);
    pnTitulo->setVisible(!aberta);
    m_form->resize(m_form->width(), aberta ? semGrade : alturaTotal);
    alterna();
}

// Expects an open list: the height is subtracted unconditionally, so a second call in a row would
// shrink the form again.
void TGradeDadosCadastrados::Fecha(const QString& tabela, const QString& campoChave, const QString& dica) {
    pnDados->hide();
    pnTitulo->hide();
    qyDados.Close();
    if (!tabela.isEmpty()) {
        qyDados.SQL().clear();
        // The condition on -1 is there to match no record, which leaves the grid with the table's
        // columns and no rows.
        qyDados.SQL() << QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" WHERE (") +
                             ExigeIdentificadorSQL(campoChave) + QStringLiteral(" = -1)");
        qyDados.Open();
    }
    CarregaBitmapsBotao(btDados, QStringLiteral("EXPANDIR2"), QStringLiteral("EXPANDIR_OVER2"), QStringLiteral("EXPANDIR_DOWN2"));
    btDados->setText(QStringLiteral("▼"));
    btDados->setToolTip(dica);
    m_form->resize(m_form->width(), m_form->height() - AlturaGrade());
}

void TGradeDadosCadastrados::Abre(const std::function<void()>& abre, const QString& dica) {
    qyDados.Close();
    // Runs before anything visible changes, so if `abre` throws, the pictures, the height and the
    // panels stay as they were.
    abre();
    CarregaBitmapsBotao(btDados, QStringLiteral("REDUZIR2"), QStringLiteral("REDUZIR_OVER2"), QStringLiteral("REDUZIR_DOWN2"));
    btDados->setText(QStringLiteral("▲"));
    btDados->setToolTip(dica);
    m_form->resize(m_form->width(), m_form->height() + AlturaGrade());
    pnDados->show();
    pnTitulo->show();
}

void TGradeDadosCadastrados::Conclui(QWidget* controleNome) {
    // Must come after the resize in Fecha or Abre, since the placement is worked out from the
    // panel's height and the button's position.
    Posiciona();
    m_form->update();
    if (controleNome && controleNome->isEnabled()) controleNome->setFocus(Qt::OtherFocusReason);
}

void TGradeDadosCadastrados::AbrePadrao(const QString& tabela, const QString& campoChave, const QString& campoNome) {
    // The aliases give the grid the same two column names whatever the table is.
    vdCustomSQL.Seek(qyDados, tabela, {campoNome},
                     {campoChave + QStringLiteral(" AS Codigo"), campoNome + QStringLiteral(" AS Nome")}, {}, {});
}

void TGradeDadosCadastrados::ReabreSeAberta(QChar operacao, const std::function<void()>& abre) {
    // The list shows the new record whenever it is open (also without the toggle).
    if (operacao == QLatin1Char('I') && Visivel()) {
        qyDados.Close();
        abre();
    }
}

void TGradeDadosCadastrados::GravaEstado(QChar operacao) const {
    // Storing "N" in mode E would overwrite the user's choice, as AoMostrar hides the list there.
    // The first write also creates the section AoMostrar looks for, so later openings show the
    // toggle.
    if (operacao != QLatin1Char('E')) GravaIniSistema(kSecao, kChave, Visivel() ? QStringLiteral("S") : QStringLiteral("N"));
}
