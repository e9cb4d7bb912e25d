#include "ui/main/fmrMenu.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdDataModule.h"

#include <QDialog>
#include <QMenu>
#include <QPushButton>

MIREL_REGISTRA_FORM(TfmrMenu);

TfmrMenu::TfmrMenu(QWidget* dono) : TfvdFormMenu2002(dono) {
    setObjectName(QStringLiteral("fmrMenu"));
    setWindowTitle(vdAplicacao.GetNomeSistema());
    if (vdDataModule) {
        TvdConnection& conexao = vdDataModule->ADOConnection();
        vdAplicacao.SetADOConnection(&conexao);
        if (vdAplicacao.OnConfigurarConexao) vdAplicacao.OnConfigurarConexao(conexao);
        if (vdAplicacao.OnAbrirConexao) vdAplicacao.OnAbrirConexao(conexao);
    }
    vdConfigAplicacao.NomeSistema = QStringLiteral("VANDOREL Mirel");
    vdConfigAplicacao.cdSistema = QStringLiteral("10");
    vdConfigAplicacao.FormDeLogin = QStringLiteral("fmrLogin");
    vdConfigAplicacao.vdPastaRelatorios = QStringLiteral("Rels");
    vdConfigAplicacao.AtivaSeguranca = true;
    ConfiguraAplicacao();

    MenuAjuda->hide();
    // The product's areas, each a bar button with its pop-up of forms.
    Menu1->setText(QStringLiteral("Minha &Granja"));
    QAction* separador = PopupMenu1->actions().value(0);
    const auto antes = [&](const QString& texto, const QString& form) {
        QAction* a = AdicionaItemMenu(PopupMenu1, texto, form);
        PopupMenu1->removeAction(a);
        PopupMenu1->insertAction(separador, a);
    };
    antes(QStringLiteral("&Dados da Granja"), QStringLiteral("fmrInfoGranja"));
    antes(QStringLiteral("Localidades"), QStringLiteral("fmrCadLocalidade"));
    antes(QStringLiteral("Controle de Usuários"), QStringLiteral("fmrFormControleAcesso"));
    antes(QStringLiteral("A&genda"), QStringLiteral("fmrAgenda"));
    struct TArea {
        const char* nome;
        const char* texto;
        int tag;
        std::initializer_list<std::pair<const char*, const char*>> itens;
    };
    const TArea areas[] = {
        {"MenuManejo", "&Manejo", 1,
         {{"&Lançamentos", "fmrManejo"}, {"&Relatórios", "fmrRelManejo"}, {"&Central de Análise", "fmrGrafManejoNovo"},
          {"&Formulários de Coleta", "fmrFormulariosManejo"}}},
        {"MenuFabrica", "Fábrica de &Ração", 2,
         {{"&Lançamentos", "fmrfabFabricaRacao"}, {"&Relatórios / Formulários", "fmrfabRelFabricaRacao"}}},
        {"MenuFarmacia", "Farmá&cia", 3, {{"&Lançamentos", "fmrFarmacia"}, {"&Relatórios", "fmrRelFarmacia"}}},
        {"MenuAlmoxarifado", "&Almoxarifado", 4, {{"&Lançamentos", "fmrAlmoxarifado"}, {"&Relatórios", "fmrRelAlmoxarifado"}}},
        {"MenuFinanceiro", "&Financeiro", 5,
         {{"&Notas de Compra e Venda", "fmrCentralNotas"}, {"&Lançamentos", "fmrFinanceiro"},
          {"&Relatórios", "fmrRelMovFinanceira"}}},
    };
    for (const TArea& area : areas) {
        auto* popup = new QMenu(this);
        for (const auto& [texto, form] : area.itens)
            AdicionaItemMenu(popup, QString::fromUtf8(texto), QString::fromLatin1(form));
        AdicionaBotaoBarra(QString::fromLatin1(area.nome), QString::fromUtf8(area.texto), area.tag, popup);
    }
    PopupUtilitarios->addSeparator();
    AdicionaItemMenu(PopupUtilitarios, QStringLiteral("&Emissão de Calendário"), QStringLiteral("fmrRelCalendario"));
    AdicionaItemMenu(PopupUtilitarios, QStringLiteral("Sobre"), QStringLiteral("fmrSobre"));

    MostraNomeSistema();
    MostraInformacoesSistema();
    resize(1024, 700);
}

void TfmrMenu::AposFormLogin(QDialog* formLogin) {
    if (!formLogin) return;
    const QString cd = formLogin->property("cdEmpresa").toString();
    if (cd.isEmpty()) return;
    vdAplicacao.SetEmpresa(cd);
    vdAplicacao.SetNomeEmpresa(formLogin->property("nmEmpresa").toString());
}
