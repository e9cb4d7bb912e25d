/*
 * Shows countries, states and municipalities in one grid, switched by three bar buttons.
 * AtualizaDados is the centre: from the selected button it picks the query, key column, table,
 * entry form and report filter, then reloads the grid and hides the code columns.
 * SetFormularioCadastro applies the screen permissions to the editing buttons and menu items. When
 * an entry form is opened, PreparaFormCadastro hands it the list's own query placed on the current
 * row; afterwards AtualizaGrid reloads and returns to the record by its key, which m_campoChave
 * names.
 */
#include "registrations/TfmrCadLocalidade.h"

#include "ui/controls/ModeloGrade.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasEntidades.h"
#include "core/text/Traduz.h"
#include "core/util/FormHelpers.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

namespace {

void bitmaps(TvdBitBtn* b, const QString& nome) {
    // Without the base image the button keeps its plain text. With "PAIS" present, the hover and
    // pressed images are looked up as "PAIS_OVER" and "PAIS_DOWN".
    if (!ImagemRecurso(nome).isNull())
        CarregaBitmapsBotao(b, nome, nome + QStringLiteral("_OVER"), nome + QStringLiteral("_DOWN"));
}

}  // namespace

TfmrCadLocalidade::TfmrCadLocalidade(QWidget* parent) : TfvdFormCadGridListBase2002(parent) {
    setObjectName(QStringLiteral("fmrCadLocalidade"));
    setWindowTitle(Traduz(QStringLiteral("Localidades")));
    resize(760, 520);
    // One grid serves the three pages: each bar button reloads it.
    QWidget* pagina = vdPageControl1->widget(0);
    // The first button comes from the base form and is renamed here; the other two are created to
    // match its size.
    btPais = Botao1;
    btPais->setObjectName(QStringLiteral("btPais"));
    btPais->setText(QStringLiteral("País"));
    auto cria = [&](const char* nome, const char* texto) {
        auto* b = new TvdBitBtn(pnBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        b->resize(Botao1->size());
        // The new buttons point at the same page, so switching between them changes the grid's
        // contents and not the page.
        b->vdTabSheet = pagina;
        return b;
    };
    btEstado = cria("btEstado", "Estado");
    btMunicipio = cria("btMunicipio", "Município");
    bitmaps(btPais, QStringLiteral("PAIS"));
    bitmaps(btEstado, QStringLiteral("ESTADO"));
    bitmaps(btMunicipio, QStringLiteral("MUNICIPIO"));
    // The query's columns under their Portuguese captions.
    for (const auto& [campo, titulo] : {std::pair{"nmPais", "País"}, {"nmUF", "Estado"}, {"Sigla", "Sigla"},
                                        {"nmMunicipio", "Município"}, {"CEPPadrao", "CEP Padrão"}})
        dsDados->DefineTitulo(QString::fromLatin1(campo), Traduz(QString::fromUtf8(titulo)));
}

void TfmrCadLocalidade::FormShow() {
    TfvdFormCadGridListBase2002::FormShow();
    SemFiltro();
    // Below the page's title, which the page control would otherwise cover.
    vdPageControl1->move(vdPageControl1->x(), qMax(vdPageControl1->y(), lbTitulo->geometry().bottom() + 4));
}

void TfmrCadLocalidade::SetFormularioCadastro(const QString& nomeForm) {
    // Both start as true, so without a connection the buttons stay available for a named form.
    // RetornaPermissaoTela receives the two variables to overwrite them with the user's rights.
    bool inclusao = true, alteracao = true;
    if (!nomeForm.isEmpty() && vdAplicacao.GetADOConnection())
        RetornaPermissaoTela(*vdAplicacao.GetADOConnection(), nomeForm, inclusao, alteracao);
    // An empty form name hides the three buttons and their menu items whatever the permissions
    // say, as there would be nothing to open.
    const bool comNome = !nomeForm.isEmpty();
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) b->SetvdFormName(nomeForm);
    spIncluir->setVisible(comNome && inclusao);
    spExcluir->setVisible(comNome && inclusao);
    spEditar->setVisible(comNome && alteracao);
    Incluir1->setVisible(comNome && inclusao);
    Excluir1->setVisible(comNome && inclusao);
    Editar1->setVisible(comNome && alteracao);
}

void TfmrCadLocalidade::AtualizaDados() {
    // The branches below append to this list, so it is emptied first; otherwise rules from a page
    // shown earlier would stay and be applied to the wrong table.
    qyDados->vdReferentialIntegrity.clear();
    gridDados->setMouseTracking(!vdAplicacao.GetMultiLanguage());
    // The selected button decides the page. If it is none of the three, sql stays empty and the
    // method stops before touching the query.
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    QString titulo, form, visualizar;
    QStringList sql;
    if (b == btMunicipio) {
        titulo = QStringLiteral("Município");
        form = GetFormMunicipio();
        visualizar = QStringLiteral("fvdFiltroRelMunicipio");
        // Names the table that refers to this record, the linking columns and a translated
        // caption: a municipality is tied to evdEntidade, a state to evdMunicipio and a country to
        // evdUF.
        qyDados->vdReferentialIntegrity << QStringLiteral("evdEntidade;cdMunicipio;cdMunicipio;") + Traduz(QStringLiteral("Cliente/Fornecedor"));
        sql = ListaSQL::SQLMunicipios();
        m_campoChave = QStringLiteral("cdMunicipio");
        NomeTabela = QStringLiteral("evdMunicipio");
    } else if (b == btEstado) {
        titulo = QStringLiteral("Estado");
        form = GetFormEstado();
        visualizar = QStringLiteral("fvdFiltroRelEstado");
        qyDados->vdReferentialIntegrity << QStringLiteral("evdMunicipio;cdUF;cdUF;") + Traduz(QStringLiteral("Município"));
        // The ordering is appended to the shared state query, so that query must keep the alias
        // est and must not end in an ORDER BY of its own.
        sql = ListaSQL::SQLUF() << QStringLiteral("ORDER BY est.nmUF");
        m_campoChave = QStringLiteral("cdUF");
        NomeTabela = QStringLiteral("evdUF");
    } else if (b == btPais) {
        titulo = QStringLiteral("País");
        form = GetFormPais();
        visualizar = QStringLiteral("fvdFiltroRelPais");
        qyDados->vdReferentialIntegrity << QStringLiteral("evdUF;cdPais;cdPais;") + Traduz(QStringLiteral("Estado"));
        sql = {QStringLiteral("SELECT * FROM evdPais"), QStringLiteral("ORDER BY nmPais")};
        m_campoChave = QStringLiteral("cdPais");
        NomeTabela = QStringLiteral("evdPais");
    }
    // The base form's CampoChave and this class's m_campoChave have to name the same column, since
    // AtualizaGrid later finds the row through m_campoChave.
    CampoChave = m_campoChave;
    lbTitulo->setText(Traduz(titulo));
    SetFormularioCadastro(form);
    spVisualizar->SetvdFormName(visualizar);
    // Called once table, key and form names are those of the new page, and before the query is
    // replaced below.
    TfvdFormCadGridListBase2002::AtualizaDados();
    if (sql.isEmpty()) return;
    qyDados->SetConnection(vdAplicacao.GetADOConnection());
    if (!qyDados->Connection()) return;
    qyDados->Close();
    qyDados->SQL() = sql;
    qyDados->Open();
    // Only the names are shown; the key and the foreign codes stay hidden.
    const QStringList visiveis{QStringLiteral("nmPais"), QStringLiteral("nmUF"), QStringLiteral("Sigla"), QStringLiteral("nmMunicipio"),
                               QStringLiteral("CEPPadrao")};
    const QStringList nomes = qyDados->FieldNames();
    // The field index doubles as the grid column index. Names are compared without regard to case
    // because a database may report them in capitals.
    for (int c = 0; c < nomes.size(); ++c) {
        bool mostra = false;
        for (const QString& v : visiveis) mostra = mostra || nomes.at(c).compare(v, Qt::CaseInsensitive) == 0;
        if (b == btMunicipio && nomes.at(c).compare(QLatin1String("nmUF"), Qt::CaseInsensitive) == 0) mostra = true;
        if (b == btEstado && nomes.at(c).compare(QLatin1String("nmPais"), Qt::CaseInsensitive) == 0) mostra = true;
        gridDados->setColumnHidden(c, !mostra);
        // Name columns get 220 pixels and the short ones 70: nmMunicipio is wide, Sigla and
        // CEPPadrao are narrow.
        if (mostra) gridDados->setColumnWidth(c, nomes.at(c).startsWith(QLatin1String("nm"), Qt::CaseInsensitive) ? 220 : 70);
    }
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
}

void TfmrCadLocalidade::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    // A form of another class does not have the members used below, so it is left to the base
    // handling.
    if (!cad) return TfvdFormCadGridListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    // The entry form reads the record from the list's current row.
    const int linha = gridDados->currentIndex().row();
    // An insertion needs no source record, and a row of -1 means that the grid has no current one;
    // in both cases the query stays where it is.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    // Operation, connection and dataset are set before PreparaTela, which prepares the screen from
    // them. The dataset is the list's query itself, not a copy, so moving it also moves what the
    // form reads.
    cad->SetOperacao(modo);
    cad->SetConexao(qyDados->Connection());
    cad->dsDadosCad = qyDados;
    cad->PreparaTela();
}

void TfmrCadLocalidade::AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGridListBase2002::AtualizaGrid(sender, formCadastro, resultado);
    // The key is taken before AtualizaDados, which reopens the query and selects the first row. An
    // inserted record is not in the grid yet, so its key comes from the form. The result code is
    // not looked at: the list reloads after a cancel too.
    const QString chave = cad->Operacao() == QLatin1Char('I') ? cad->Codigo() : ChaveLinhaAtual(m_campoChave);
    AtualizaDados();
    LocalizaLinha(m_campoChave, chave);
}
