/*
 * Shows the rows of a lookup query in a frameless dialog and lets the user pick one. The
 * constructor does all the set-up: it turns each configured line into a grid column, sizes the
 * window from the column widths and selects the query's current record. The button and the double
 * click both end in btConfirmarClick, after which the caller reads the row from LinhaEscolhida.
 * The query is passed to the grid by address and consulted again on confirming, so it has to
 * outlive the dialog.
 */
#include "ui/controls/TfvdFormSearch2002.h"

#include "core/db/vdQuery.h"
#include "ui/controls/BotaoGrande.h"
#include "ui/controls/PesquisaLookup.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/forms/AjudaFormulario.h"
#include "ui/util/FormHelpers.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

// Cuts at the first dot only, so "A.B.c" gives "B.c".
QString CampoSemApelido(const QString& campo) {
    const qsizetype ponto = campo.indexOf(QLatin1Char('.'));
    return ponto < 0 ? campo : campo.mid(ponto + 1);
}

TfvdFormSearch2002::TfvdFormSearch2002(TvdQuery& linhas, const TConfigPesquisa& config, const QString& titulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // The object name is also the help topic that keyReleaseEvent passes to MostraAjuda, so
    // renaming it changes the topic asked for.
    setObjectName(QStringLiteral("fvdFormSearch2002"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorTColor(vdCores::FundoDialogo));
    setPalette(pal);
    setAutoFillBackground(true);
    auto* faixa = new QWidget(this);
    faixa->setAutoFillBackground(true);
    QPalette pf = faixa->palette();
    pf.setColor(QPalette::Window, CorTColor(vdCores::FaixaEscura));
    faixa->setPalette(pf);
    stOperacaoTela = new QLabel(titulo, faixa);
    QPalette pt = stOperacaoTela->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    stOperacaoTela->setPalette(pt);
    QFont f = stOperacaoTela->font();
    f.setBold(true);
    stOperacaoTela->setFont(f);

    dbgridSearch = new TvdDBGrid(this);
    dbgridSearch->setObjectName(QStringLiteral("dbgridSearch"));
    dbgridSearch->SetDataSet(&linhas);
    int soma = 0;
    // Each entry reads "field;title;width". Missing parts come back empty from value(), so a bare
    // "cdGrupo" gets its own name as title and a width of 0.
    for (const QString& linha : config.vdGridFields) {
        const QStringList p = linha.split(QLatin1Char(';'));
        QString campo = p.value(0).trimmed();
        // The name is tried as written first and loses its alias only when the query does not know
        // it. A name that is still unknown throws, so no dialog is built.
        if (linhas.IndiceCampo(campo) < 0) campo = CampoSemApelido(campo);
        if (linhas.IndiceCampo(campo) < 0) throw std::runtime_error(("Não encontrei o campo [" + campo + "]").toStdString());
        const int largura = p.value(2).trimmed().toInt();
        dbgridSearch->AddColumn(campo, p.value(1).trimmed().isEmpty() ? campo : p.value(1).trimmed(), largura);
        // A width that is zero, negative or not a number counts as 100 in the total, while the
        // grid still receives the parsed value.
        soma += largura > 0 ? largura : 100;
    }
    dbgridSearch->AplicaColunas();
    connect(dbgridSearch, &QAbstractItemView::doubleClicked, this, [this] { btConfirmarClick(); });

    btConfirmar = new TvdBitBtn(this);
    btConfirmar->setText(QStringLiteral("C&onfirmar"));
    btConfirmar->setToolTip(QStringLiteral("Clique aqui para confirmar a operação"));
    btConfirmar->OnClick = [this] { btConfirmarClick(); };
    btCancelar = new TvdBitBtn(this);
    btCancelar->setText(QStringLiteral("C&ancelar"));
    btCancelar->setToolTip(QStringLiteral("Clique aqui para cancelar a operação e fechar a tela"));
    btCancelar->OnClick = [this] { reject(); };
    for (TvdBitBtn* b : {btConfirmar, btCancelar}) FormataBotaoGrande(b);
    CarregaBitmapsBotao(btConfirmar, QStringLiteral("CONFIRMAR_GRANDE"), QStringLiteral("CONFIRMAR_OVER_GRANDE"),
                        QStringLiteral("CONFIRMAR_DOWN_GRANDE"));
    CarregaBitmapsBotao(btCancelar, QStringLiteral("CANCELAR_GRANDE"), QStringLiteral("CANCELAR_OVER_GRANDE"),
                        QStringLiteral("CANCELAR_DOWN_GRANDE"));

    const int telaLargura = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 1024;
    // The limits apply before the last 38 pixels are added: columns totalling 300 give 350 + 38 =
    // 388, and a total of 100 is raised from 150 to 200, giving 238.
    const int largura = qMin(qMax(50 + soma, 200), telaLargura) + 38;
    resize(largura, 370);
    faixa->setGeometry(0, 0, largura, 30);
    stOperacaoTela->setGeometry(10, 0, largura - 20, 30);
    // The grid is 284 high and ends at 324, ten pixels above the buttons at 334.
    dbgridSearch->setGeometry(10, 40, largura - 20, 370 - 40 - 46);
    btCancelar->move(largura - 10 - 91, 370 - 36);
    btConfirmar->move(btCancelar->x() - 95, btCancelar->y());
    // RecNo counts from 1 and grid rows from 0; qMax keeps a RecNo of 0 on the first row.
    if (linhas.RecordCount() > 0) dbgridSearch->selectRow(qMax(0, linhas.RecNo() - 1));
}

// Gives the zero-based grid row, or -1 when the grid has no current cell.
int TfvdFormSearch2002::LinhaEscolhida() const {
    const QModelIndex i = dbgridSearch->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// With no rows the call does nothing and the dialog stays open.
void TfvdFormSearch2002::btConfirmarClick() {
    if (dbgridSearch->DataSet() && !dbgridSearch->DataSet()->IsEmpty()) accept();
}

void TfvdFormSearch2002::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        MostraAjuda(objectName());
        return;
    }
    QDialog::keyReleaseEvent(e);
}
