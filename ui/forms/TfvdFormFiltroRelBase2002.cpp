/*
 * Builds the report filter dialogs and sends both print buttons down one path: Imprime sets the
 * title and destination, then hands over to the base print. The basic listings override
 * ExecutaRelatorio to pick SQL and report file from the listing code, the order and the company,
 * then run the query and print its rows. The stOperacaoTela label feeds both the report title and
 * the history entry, so it must hold the right name before a print starts.
 */
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/ListagensBasicas.h"

#include <QApplication>
#include <QSqlQuery>

TfvdFormFiltroRelBase2002::TfvdFormFiltroRelBase2002(QWidget* dono, TvdConnection* conexao)
    : TfvdFormCustomRelGrafBase(dono, conexao) {
    setObjectName(QStringLiteral("fvdFormFiltroRelBase2002"));
    setStyleSheet(QStringLiteral("TfvdFormFiltroRelBase2002 { background: #E8EBF2; }"));
    resize(380, 220);
    auto* faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("shpCinzaEscurro"));
    faixa->setStyleSheet(QStringLiteral("background: #3C3C3C;"));
    faixa->setGeometry(0, 0, 380, 30);
    stOperacaoTela = new TvdLabel(windowTitle().isEmpty() ? QStringLiteral("Nome da Tela") : windowTitle(), faixa);
    stOperacaoTela->setObjectName(QStringLiteral("stOperacaoTela"));
    stOperacaoTela->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    stOperacaoTela->setGeometry(8, 5, 360, 20);
    auto novo = [this](const char* nome, const QString& caption, int x) {
        auto* b = new TvdBitBtn(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(caption);
        b->setGeometry(x, 180, 90, 28);
        return b;
    };
    btVisualizar = novo("btVisualizar", QStringLiteral("&Visualizar"), 90);
    btImprimir = novo("btImprimir", QStringLiteral("&Imprimir"), 185);
    btCancelar = novo("btCancelar", QStringLiteral("C&ancelar"), 280);
    btVisualizar->OnClick = [this] { Imprime(true); };
    btImprimir->OnClick = [this] { Imprime(false); };
    btCancelar->OnClick = [this] {
        // Set before close so that Cancelado already answers true while the close is handled.
        m_cancelado = true;
        close();
    };
    // The label is read when the report finishes, not here, so a name put in later by
    // SetTipoListagem is the one recorded.
    Base().AoFinalizar = [this] { Base().GravaHistorico(Traduz(stOperacaoTela->text())); };
}

void TfvdFormFiltroRelBase2002::Imprime(bool naTela) {
    Base().TituloRelatorio = QApplication::applicationName() + QStringLiteral(" - ") + stOperacaoTela->text();
    Base().Destino = naTela ? QStringLiteral("Screen") : QStringLiteral("Printer");
    TfvdFormCustomRelGrafBase::Imprime();
}

TfvdFormFiltroRelOrdenarBase2002::TfvdFormFiltroRelOrdenarBase2002(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelBase2002(dono, conexao) {
    setWindowTitle(QStringLiteral("Ordenar Por"));
    // The base constructor filled the label before this title was set, so it is copied again.
    stOperacaoTela->setText(windowTitle());
    // With no vdPanel1 the group sits on the form itself.
    rgOrdenarPor = new TvdRadioGroup(vdPanel1 ? vdPanel1 : this);
    rgOrdenarPor->setObjectName(QStringLiteral("rgOrdenarPor"));
    rgOrdenarPor->SetCaption(QStringLiteral(" Ordenar por "));
    rgOrdenarPor->SetItems({QStringLiteral("Có&digo"), QStringLiteral("&Nome")});
    rgOrdenarPor->setGeometry(12, 40, 350, 60);
}

TfmrFiltroRelBasicos::TfmrFiltroRelBasicos(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelBasicos"));
    rgOrdenarPor = new TvdRadioGroup(vdPanel1 ? vdPanel1 : this);
    rgOrdenarPor->setObjectName(QStringLiteral("rgOrdenarPor"));
    rgOrdenarPor->SetCaption(QStringLiteral(" Ordenar listagem por "));
    rgOrdenarPor->SetItems({QStringLiteral("Có&digo"), QStringLiteral("&Nome")});
    // Item 1 is the name order, the same index ExecutaRelatorio tests.
    rgOrdenarPor->SetItemIndex(1);
    rgOrdenarPor->setGeometry(12, 40, 350, 60);
}

TfmrFiltroRelBasicos* TfmrFiltroRelBasicos::SetTipoListagem(int codigo) {
    // Stored first because PegaNomeTela looks the name up by this code.
    TipoListagem = codigo;
    QString nome;
    PegaNomeTela(nome);
    stOperacaoTela->setText(Traduz(nome));
    return this;
}

void TfmrFiltroRelBasicos::PegaNomeTela(QString& texto) { texto = NomeListagemBasica(TipoListagem, windowTitle()); }

void TfmrFiltroRelBasicos::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    const TListagemBasica l = ListagemBasica(TipoListagem, rgOrdenarPor->ItemIndex() == 1, vdAplicacao.GetEmpresa());
    // An empty SQL marks a code without a listing. Throwing here leaves ArquivoRelatorio and
    // m_ultimoSQL as the previous print set them.
    if (l.sql.isEmpty()) throw EvdErro(QStringLiteral("Listagem não disponível: ") + QString::number(TipoListagem));
    SetArquivoRelatorio(l.arquivo);
    // Kept before the query runs, so UltimoSQL still tells the statement if Executa throws.
    m_ultimoSQL = l.sql;
    QSqlQuery q = Base().Conexao().Executa(l.sql);
    Base().ImprimeDataSet(ConjuntoDaConsulta(q), ArquivoRelatorio);
}
