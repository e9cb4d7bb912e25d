// What a newcomer meets on the database the program's first start made: every registered
// form opened as its entry opens it, every "+" beside a lookup tried, every heading and
// window read, and the first gilt saved from the herd screen alone.
#include "core/app/RegistroFormularios.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/TituloCampo.h"
#include "core/util/Excecoes.h"
#include "events/hub/ManejoTeste.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "events/sows/TfmrCadMovMatrizIAE.h"
#include "events/sows/TfmrLancVacinaAnimal.h"
#include "programs/ProgramaTeste.h"
#include "programs/mirel/FormulariosMirel.h"
#include "registrations/Agenda.h"
#include "registrations/CadLote.h"
#include "registrations/InfoGranja.h"
#include "registrations/TfmrAgenda.h"
#include "registrations/TfmrCadRacaIAE.h"
#include "registrations/TfmrInfoGranja.h"
#include "support/Acentuacao.h"
#include "support/BotoesEmBranco.h"
#include "core/app/GlobaisGranja.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormPrincipal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QRadioButton>
#include <QTreeView>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <iostream>
#include <map>

namespace {

using ProgramaTeste::CriaFormularioDeInclusao;
using ProgramaTeste::Processa;

// The main window and the logins are the program's frame, not forms a newcomer opens.
bool ForaDoPercurso(const QString& classe) {
    // the main windows (the product's and the customers' variants through form.custom) and the login
    static const QStringList fora = {QStringLiteral("TfmrMenu"),          QStringLiteral("TfcusUlmbrookMenu"), QStringLiteral("TfcusMenuDrosella"),
                                     QStringLiteral("TfcusTavirelMenu"),  QStringLiteral("TfcusMenuQuenda"),   QStringLiteral("TfcusPeltrinMenu"),
                                     QStringLiteral("TfvdFormLogin2002"), QStringLiteral("TfmrLogin")};
    return fora.contains(classe);
}

// A heading that is a database column's name: one the grid would make a word of (cdRaca,
// FLSITUACAO), or a name all in capitals (CODIGO, COMPRA) that is no abbreviation.
bool TituloCru(const QString& titulo) {
    if (PareceNomeDeCampo(titulo)) return true;
    static const QRegularExpression maiusculas(QStringLiteral("^[A-Z][A-Z0-9_]{2,}$"));
    static const QStringList siglas = {"UF", "CPF", "CNPJ", "GPD", "CEP", "CRMV", "SPS", "UPL", "CFOP", "ICMS", "IPI", "PDF", "GTA", "DDD"};
    const QString t = titulo.trimmed();
    return maiusculas.match(t).hasMatch() && !siglas.contains(t);
}

// The headings of a plain list's shown columns that are column names, as "onde: título"; and
// every date it shows not in the Brazilian form.
void VerificaListaSimples(QTableView* v, const QString& onde, QStringList& crus, QStringList& datas) {
    QAbstractItemModel* m = v->model();
    if (!m) return;
    static const QRegularExpression dataBr(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    for (int c = 0; c < m->columnCount(); ++c) {
        if (v->isColumnHidden(c)) continue;
        const QString t = m->headerData(c, Qt::Horizontal).toString();
        // a narrow marker column may go untitled, as a data grid's swatch does
        const bool marcador = t.trimmed().isEmpty() && v->columnWidth(c) <= 30;
        if (!marcador && TituloCru(t)) crus << onde + QStringLiteral(": ") + t;
        for (int r = 0; r < qMin(m->rowCount(), 30); ++r) {
            const QVariant valor = m->index(r, c).data(Qt::EditRole);
            if ((valor.typeId() != QMetaType::QDate && valor.typeId() != QMetaType::QDateTime) || valor.isNull()) continue;
            const QString texto = m->index(r, c).data(Qt::DisplayRole).toString();
            if (!dataBr.match(texto).hasMatch()) datas << onde + QStringLiteral(" / ") + t + QStringLiteral(": ") + texto;
        }
    }
}

// A registered form opened as its menu entry or button opens it: created by name, an entry
// form prepared to include on the program's connection, then shown.
QPointer<QWidget> AbreFormulario(const QString& classe, QStringList& falhas) {
    try {
        return CriaFormularioDeInclusao(classe);
    } catch (const std::exception& e) {
        falhas << classe + QStringLiteral(": ") + MensagemDaExcecao(e);
        return nullptr;
    }
}

void Fecha(QPointer<QWidget> f) {
    if (!f) return;
    f->close();
    Processa();
    delete f.data();
    Processa();
}

// Fills an entry form as a hurried user does: every empty field gets a plausible value, a
// lookup its first row; the names carry a counter so that no two records collide.
void PreencheCadastro(QWidget* form, int n) {
    TvdSearch::DefineRespostaListaSelecao([](TvdQuery&, const TConfigPesquisa&) { return 0; });
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || !w->isEnabled()) continue;
        try {
            if (auto* s = qobject_cast<TvdSearch*>(w)) {
                if (s->text().isEmpty() && !s->isReadOnly()) s->AbrePesquisa();
            } else if (auto* d = qobject_cast<TvdDate*>(w)) {
                if (d->text().isEmpty() && !d->isReadOnly()) d->SetData(QDate::currentDate());
            } else if (auto* m = qobject_cast<TvdMoney*>(w)) {
                if (!(m->GetValor() > 0) && !m->isReadOnly()) m->SetValor(1);
            } else if (auto* e = qobject_cast<TvdEdit*>(w)) {
                if (e->text().isEmpty() && !e->isReadOnly() && e->echoMode() == QLineEdit::Normal)
                    e->setText(QStringLiteral("NOVO %1").arg(n).left(e->maxLength() > 0 ? e->maxLength() : 30));
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                if (c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);
            }
        } catch (const std::exception&) {
            // a lookup with nothing to offer stays empty; the form says what is missing
        }
    }
    TvdSearch::DefineRespostaListaSelecao(nullptr);
}

// What one "+" did.
struct TCadastroRapido {
    QString onde;          // form / lookup
    QString formulario;    // the registration form the button names
    QString aberto;        // the class that showed
    QString codigo;        // the code it saved
    QString devolvido;     // the key the lookup holds afterwards
    QString aninhado;      // a dialog the confirm opened in turn, closed unanswered
    bool oferecido = false;  // the lookup's own statement finds the saved code
    QStringList erros;
};

// Clicks the lookup's "+"; the registration form that shows is filled and confirmed once.
TCadastroRapido ExperimentaMais(TvdSearch& s, const QString& onde, int n, QStringList& mensagens) {
    TCadastroRapido r;
    r.onde = onde;
    r.formulario = s.vdFormName();
    const int antes = int(mensagens.size());
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(modal);
        if (!cad || cad == s.window() || !r.aberto.isEmpty()) return;
        vigia.stop();
        r.aberto = QString::fromLatin1(cad->metaObject()->className());
        PreencheCadastro(cad, n);
        // a dialog the confirm opens in turn (a mill-made ration asks for its formula) is one
        // the hurried user closes
        QTimer aninhado;
        aninhado.setInterval(20);
        QObject::connect(&aninhado, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d == cad || d == s.window()) return;
            r.aninhado = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        aninhado.start();
        try {
            cad->Confirma();
        } catch (const std::exception& e) {
            r.erros << MensagemDaExcecao(e);
        }
        aninhado.stop();
        r.codigo = cad->Codigo();
        cad->close();
    });
    vigia.start();
    s.setFocus();
    s.GetBotaoCadastrar()->click();
    vigia.stop();
    Processa();
    // the key as the result names it ("CA.cdCausa" reads as cdCausa)
    const QString chave = s.Config.vdPrimaryKeyName.section(QLatin1Char('.'), -1);
    r.devolvido = s.RetornaCampo(chave).AsString().trimmed();
    r.erros << mensagens.mid(antes);
    // Whether the lookup's own statement offers the new record (a cause of another kind, a
    // room of another phase is rightly not taken).
    if (!r.codigo.isEmpty()) {
        try {
            TConfigPesquisa c = s.Config;
            PreparaConfigPesquisa(c);
            TvdQuery q(s.GetQuery()->Connection());
            q.SQL() = MontaSQLPesquisa(c, ExigeIdentificadorSQL(c.vdPrimaryKeyName) + QStringLiteral(" = ") +
                                              QString::number(r.codigo.toLongLong()));
            q.Open();
            r.oferecido = !q.IsEmpty();
        } catch (const std::exception& e) {
            r.erros << MensagemDaExcecao(e);
        }
    }
    return r;
}

std::string Descreve(const TCadastroRapido& r) {
    return (r.onde + QStringLiteral(" [") + r.formulario + QStringLiteral("] abriu '") + r.aberto + QStringLiteral("' código '") +
            r.codigo + QStringLiteral("' devolvido '") + r.devolvido + QStringLiteral("' aninhado '") + r.aninhado + QStringLiteral("' ") + r.erros.join(QStringLiteral(" | ")))
        .toStdString();
}

class FormulariosNovato : public ProgramaTeste::TProgramaIniciado {};

TEST_F(FormulariosNovato, CadaMaisAoLadoDeUmaPesquisaCadastraEDevolveOCodigo) {
    std::vector<TCadastroRapido> feitos;
    QStringList falhasAbertura;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        int n = 0;
        for (const QString& classe : FormulariosMirel()) {
            if (ForaDoPercurso(classe)) continue;
            QPointer<QWidget> f = AbreFormulario(classe, falhasAbertura);
            if (!f) continue;
            for (TvdSearch* s : f->findChildren<TvdSearch*>()) {
                if (!f) break;
                if (!s->isVisibleTo(f) || !s->isEnabled() || !s->GetBotaoCadastrar()->isVisibleTo(f)) continue;
                feitos.push_back(ExperimentaMais(*s, classe + QStringLiteral(" / ") + s->objectName(), ++n, mensagens));
            }
            Fecha(f);
        }
    });
    std::cout << "Cadastros rápidos experimentados: " << feitos.size() << std::endl;
    // every registered form opens on a new database, work tables included
    EXPECT_TRUE(falhasAbertura.isEmpty()) << falhasAbertura.join(QStringLiteral("\n")).toStdString();
    std::map<QString, int> porFormulario;
    int devolvidos = 0;
    for (const TCadastroRapido& r : feitos) {
        ++porFormulario[r.formulario];
        EXPECT_TRUE(TRegistroFormularios::Registrada(QStringLiteral("T") + RetornaNomeFormMapeado(r.formulario))) << Descreve(r);
        EXPECT_EQ(r.aberto, QStringLiteral("T") + RetornaNomeFormMapeado(r.formulario)) << Descreve(r);
        // The financial account asks for its split over the phases, more than a hurried fill gives.
        if (r.formulario == QLatin1String("fmrCadContaFinanceiraIAE")) continue;
        // A material names the phases it is used in; a hurried fill ticks none and is told so.
        if (r.formulario == QLatin1String("fmrCadMaterialIAE") && r.codigo.isEmpty()) {
            EXPECT_TRUE(r.erros.contains(QStringLiteral("Ao menos uma fase deve ser marcada."))) << Descreve(r);
            continue;
        }
        // A ration names its phases and, made at the mill, is saved with its formula: a hurried
        // fill ticks no phase and is told so, or closes the formula and keeps nothing.
        if ((r.formulario == QLatin1String("fmrCadRacaoIAE") || r.formulario == QLatin1String("ffabCadRacaoIAE")) && r.codigo.isEmpty()) {
            EXPECT_TRUE(r.aninhado == QLatin1String("TffabCadFormulaRacaoIAE") ||
                        r.erros.contains(QStringLiteral("Ao menos uma fase deve ser marcada.")))
                << Descreve(r);
            continue;
        }
        EXPECT_FALSE(r.codigo.isEmpty()) << Descreve(r);
        if (r.oferecido) {
            EXPECT_EQ(r.devolvido, r.codigo) << Descreve(r);
            ++devolvidos;
        }
    }
    EXPECT_GT(devolvidos, 0);
    // The registrations a first sow, a covering and a farrowing need are among them.
    for (const char* nome : {"fmrCadRacaIAE", "fmrCadEntidadeIAE", "fmrCadSalaIAE", "fmrCadCausaIAE"})
        EXPECT_GT(porFormulario[QString::fromLatin1(nome)], 0) << nome;
}

// The functions whose pictures are animals, phases and the feed mill's products, which the suite's
// icon set has none of (their buttons keep their captions), and the period buttons' background,
// which is no picture.
bool FuncaoSemFiguraNoConjunto(const QString& figura) {
    static const QStringList sem = {"PLANTEL", "REPRODUCAO", "MATERNIDADE", "PRE_CRECHE", "CRECHE", "RECRIA", "TERMINACAO",
                                    "LEITOES_DESC", "HOSPITAL", "MATRIZES", "MARRAS", "REPRODUTORES", "LEITOES", "LEITOES_CRESC",
                                    "LEITOES_MAT", "GESTANTES", "LACTANTES", "VAZIAS", "RACAO", "FABRICA_ANALISE", "FORMULARIO",
                                    "BT_RACAO", "BT_NUCLEO", "BT_INGREDIENTE",
                                    "FUNDO_BOTAO_FILTRO"};
    QString f = figura.toUpper();
    f.remove(QRegularExpression(QStringLiteral("(_?(UP|OVER|DOWN))?\\d*$")));
    return sem.contains(f);
}

// The buttons of a window the user sees: one given a picture shows it (unless its function has none
// in the set), and none is left blank, with neither a picture nor a caption.
void VerificaFiguras(QWidget* janela, const QString& onde, QStringList& semFigura, QStringList& vazios, int& comFigura) {
    for (TvdBitBtn* b : janela->findChildren<TvdBitBtn*>()) {
        const QString figura = b->property("vdFigura").toString();
        if (figura.isEmpty() || FuncaoSemFiguraNoConjunto(figura)) continue;
        ++comFigura;
        if (b->vdBitmapUp().isNull()) semFigura << onde + QStringLiteral(" / ") + b->objectName() + QStringLiteral(" (") + figura + QLatin1Char(')');
    }
    for (const QString& b : BotoesEmBranco(janela)) vazios << onde + QStringLiteral(" / ") + b;
}

// Every registered form opened as a newcomer opens it: its grid and list columns and lookups headed
// by captions, its lists' dates in the Brazilian form, its texts with their accents, its window
// inside the screen, each button drawn with a picture showing one, and no button with neither
// text nor picture.
TEST_F(FormulariosNovato, ColunasTemTituloEJanelasCabemNaTela) {
    const QRect tela(0, 0, 1366, 768);
    DefineAreaTelaTeste(tela);
    QStringList falhasAbertura, titulos, janelas, semFigura, botoesVazios, datas, semAcento;
    const TDicionarioAcentos dicionario = DicionarioDoPrograma();
    int comFigura = 0;
    int grades = 0, pesquisas = 0, formularios = 0;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        // the main window as a user keeps it on that screen
        menu.setGeometry(tela.adjusted(0, 30, 0, 0));
        Processa();
        const QRect area = AreaJanelas(nullptr);
        EXPECT_GT(area.top(), tela.top());  // below the main window's menu bar
        // the main screen's own buttons, and the pictures of its documents tree's groups
        VerificaFiguras(&menu, QStringLiteral("TfmrMenu"), semFigura, botoesVazios, comFigura);
        if (auto* documentos = menu.findChild<QTreeView*>(QStringLiteral("tvHistRel")); documentos && documentos->model()) {
            for (int i = 0; i < documentos->model()->rowCount(); ++i)
                if (documentos->model()->index(i, 0).data(Qt::DecorationRole).value<QIcon>().isNull())
                    semFigura << QStringLiteral("TfmrMenu / tvHistRel: ") + documentos->model()->index(i, 0).data().toString();
        } else {
            semFigura << QStringLiteral("TfmrMenu: sem a árvore de documentos do painel");
        }
        const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
        if (!fotos.isEmpty() && QDir().mkpath(fotos)) menu.grab().save(fotos + QStringLiteral("/TfmrMenu.png"));
        for (const QString& classe : FormulariosMirel()) {
            if (ForaDoPercurso(classe)) continue;
            const int antes = int(mensagens.size());
            QPointer<QWidget> f = AbreFormulario(classe, falhasAbertura);
            // a message while opening is a form that did not open as it should
            for (const QString& m : mensagens.mid(antes)) falhasAbertura << classe + QStringLiteral(": ") + m;
            if (!f) continue;
            ++formularios;
            if (f->isWindow()) {
                if (!area.contains(f->frameGeometry()))
                    janelas << QStringLiteral("%1 em (%2,%3 %4x%5)")
                                   .arg(classe)
                                   .arg(f->frameGeometry().x())
                                   .arg(f->frameGeometry().y())
                                   .arg(f->frameGeometry().width())
                                   .arg(f->frameGeometry().height());
            }
            for (TvdDBGrid* g : f->findChildren<TvdDBGrid*>()) {
                if (!g->isVisibleTo(f)) continue;
                ++grades;
                for (const TvdColumn& c : g->Columns()) {
                    if (!c.Visible) continue;
                    const QString t = TvdDBGrid::TituloDe(c.Title, c.FieldName);
                    if (PareceNomeDeCampo(t)) titulos << classe + QStringLiteral(" / ") + g->objectName() + QStringLiteral(": ") + t;
                }
                if (!g->Modelo()) continue;
                for (int i = 0; i < g->Modelo()->columnCount(); ++i) {
                    if (g->horizontalHeader()->isSectionHidden(i)) continue;
                    const QString t = g->TituloColuna(i);
                    if (PareceNomeDeCampo(t)) titulos << classe + QStringLiteral(" / ") + g->objectName() + QStringLiteral(": ") + t;
                }
            }
            for (QTableView* v : f->findChildren<QTableView*>()) {
                if (qobject_cast<TvdDBGrid*>(v) || !v->isVisibleTo(f)) continue;
                ++grades;
                VerificaListaSimples(v, classe + QStringLiteral(" / ") + v->objectName(), titulos, datas);
            }
            for (const QString& t : TextosDaJanela(f))
                for (const QString& falta : dicionario.FaltaAcento(t.section(QStringLiteral(": "), 1)))
                    semAcento << classe + QStringLiteral(" / ") + t.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ") + falta;
            for (TvdSearch* s : f->findChildren<TvdSearch*>()) {
                if (!s->isVisibleTo(f)) continue;
                ++pesquisas;
                TConfigPesquisa c = s->Config;
                try {
                    PreparaConfigPesquisa(c);
                } catch (const std::exception&) {
                    continue;  // not set up until the form's own step needs it
                }
                for (const QString& linha : c.vdGridFields) {
                    const QStringList p = linha.split(QLatin1Char(';'));
                    const QString t = TvdDBGrid::TituloDe(p.value(1).trimmed(), p.value(0).trimmed());
                    if (PareceNomeDeCampo(t)) titulos << classe + QStringLiteral(" / ") + s->objectName() + QStringLiteral(": ") + t;
                }
            }
            VerificaFiguras(f, classe, semFigura, botoesVazios, comFigura);
            // The screens the farm works in, to be looked at.
            static const QStringList telas = {QStringLiteral("TfmrManejo"), QStringLiteral("TfmrfabFabricaRacao"), QStringLiteral("TfmrFinanceiro"),
                                              QStringLiteral("TfmrAlmoxarifado"), QStringLiteral("TfmrFarmacia"), QStringLiteral("TfmrCentralNotas"),
                                              QStringLiteral("TfmrAgenda"), QStringLiteral("TfmrCadLocalidade"), QStringLiteral("TfmrRelManejo")};
            if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && telas.contains(classe) && QDir().mkpath(fotos))
                f->grab().save(fotos + QLatin1Char('/') + classe + QStringLiteral(".png"));
            Fecha(f);
        }
    });
    DefineAreaTelaTeste({});
    std::cout << formularios << " formulários, " << grades << " grades, " << pesquisas << " pesquisas, " << comFigura << " botões com figura"
              << std::endl;
    EXPECT_TRUE(semFigura.isEmpty()) << semFigura.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(botoesVazios.isEmpty()) << botoesVazios.join(QStringLiteral("\n")).toStdString();
    // every picture a window asked for by its function, whatever control draws it, is in the set
    QStringList pedidasSemFigura;
    for (const QString& r : RecursosSemImagem())
        if (!FuncaoSemFiguraNoConjunto(r)) pedidasSemFigura << r;
    EXPECT_TRUE(pedidasSemFigura.isEmpty()) << pedidasSemFigura.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(comFigura, 0);
    EXPECT_TRUE(falhasAbertura.isEmpty()) << falhasAbertura.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(titulos.isEmpty()) << titulos.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(datas.isEmpty()) << datas.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(semAcento.isEmpty()) << semAcento.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(grades, 0);
    EXPECT_GT(pesquisas, 0);
}

// Dados da Granja -> CADASTROS, item by item, the vaccine list and the Agenda on the database the
// first start made: every list under captions, the lot list's date as "31/05/2026".
TEST_F(FormulariosNovato, ListasDosCadastrosEDaAgendaComTitulosEDatasEmPortugues) {
    QStringList falhasAbertura, crus, datas, itens;
    QString dataLote, tituloData, titulosAgenda;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        // a lot whose births the movements averaged to the last day of May
        {
            TEscopoTransacao t(c);
            const QString lote =
                GravaLote(c, QLatin1Char('I'), QStringLiteral("77"), {ContextoGranja.cdEmpresa, QStringLiteral("LOTE MAIO"), {}, {}});
            c.ExecutaComando(QStringLiteral("UPDATE emrLote SET dtMediaNascimento = '2026-05-31' WHERE cdLote = ") + lote);
            // an appointment on the Agenda, as its entry form saves it
            GravaCompromisso(c, QLatin1Char('I'), QStringLiteral("9001"), ContextoGranja.cdEmpresa, QStringLiteral("Vacinar as leitoas"),
                             {TTipoAgendamento::Data, QDate(2026, 5, 31), 0, -1});
            t.Commit();
        }
        const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
        QPointer<QWidget> f = AbreFormulario(QStringLiteral("TfmrInfoGranja"), falhasAbertura);
        auto* info = qobject_cast<TfmrInfoGranja*>(f.data());
        ASSERT_TRUE(info);
        info->resize(1100, 640);
        info->EscolheGrupo(GrupoInfoGranja::Cadastros);
        for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 51}) {
            if (!info->EscolheItem(id)) continue;
            Processa();
            itens << QString::number(id);
            auto* v = qobject_cast<QTableView*>(info->gridDados);
            ASSERT_TRUE(v);
            VerificaListaSimples(v, QStringLiteral("Dados da Granja / item %1").arg(id), crus, datas);
            if (id != 14) continue;
            QAbstractItemModel* m = v->model();
            for (int col = 0; col < m->columnCount(); ++col) {
                if (m->headerData(col, Qt::Horizontal, Qt::UserRole).toString().compare(QLatin1String("dtMediaNascimento"), Qt::CaseInsensitive)) continue;
                tituloData = m->headerData(col, Qt::Horizontal).toString();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (!m->index(r, col).data(Qt::EditRole).isNull()) dataLote = m->index(r, col).data().toString();
            }
            if (!fotos.isEmpty() && QDir().mkpath(fotos)) info->grab().save(fotos + QStringLiteral("/DadosDaGranja_Lotes.png"));
        }
        Fecha(f);
        for (const QString& classe : {QStringLiteral("TfmrListaVacinas"), QStringLiteral("TfmrAgenda")}) {
            QPointer<QWidget> l = AbreFormulario(classe, falhasAbertura);
            if (!l) continue;
            for (QTableView* v : l->findChildren<QTableView*>()) {
                if (qobject_cast<TvdDBGrid*>(v) || !v->isVisibleTo(l)) continue;
                VerificaListaSimples(v, classe, crus, datas);
                if (classe == QLatin1String("TfmrAgenda"))
                    for (int visual = 0; visual < v->horizontalHeader()->count(); ++visual) {
                        const int col = v->horizontalHeader()->logicalIndex(visual);
                        if (!v->isColumnHidden(col)) titulosAgenda += v->model()->headerData(col, Qt::Horizontal).toString() + QLatin1Char('|');
                    }
            }
            if (!fotos.isEmpty() && QDir().mkpath(fotos)) l->grab().save(fotos + QLatin1Char('/') + classe + QStringLiteral(".png"));
            Fecha(l);
        }
    });
    EXPECT_TRUE(falhasAbertura.isEmpty()) << falhasAbertura.join(QStringLiteral("\n")).toStdString();
    EXPECT_GE(itens.size(), 10) << itens.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(crus.isEmpty()) << crus.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(datas.isEmpty()) << datas.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(tituloData, QStringLiteral("Data média de nascimento"));
    EXPECT_EQ(dataLote, QStringLiteral("31/05/2026"));
    EXPECT_EQ(titulosAgenda, QStringLiteral("Compromisso|Agendamento|"));
}

// The first gilt included from the herd screen as a newcomer does it: the sow form the screen
// opens, her breed registered from the "+" beside it. False when the form did not show.
bool IncluiMarraPeloManejo(const QString& id, const QString& raca, QString& racaDevolvida) {
    auto hub = ManejoTeste::Abre(0, 1);
    EXPECT_EQ(hub->FormCadastroAtual(), QStringLiteral("fmrCadMatrizIAE"));
    return ManejoTeste::AoAbrir<TfmrCadMatrizIAE>(hub->spIncluir, [&](TfmrCadMatrizIAE& cad) {
        cad.edId1->setText(id);
        if (cad.edId1->OnExit) cad.edId1->OnExit(cad.edId1);
        cad.PesoEntrada->SetValor(130);
        ASSERT_TRUE(cad.seRaca->GetBotaoCadastrar()->isVisibleTo(&cad));
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* f = qobject_cast<TfmrCadRacaIAE*>(QApplication::activeModalWidget());
            if (!f) return;
            vigia.stop();
            f->ednmRaca->setText(raca);
            try {
                f->Confirma();
            } catch (const std::exception& e) {
                ADD_FAILURE() << MensagemDaExcecao(e).toStdString();
            }
            f->close();
        });
        vigia.start();
        cad.seRaca->GetBotaoCadastrar()->click();
        vigia.stop();
        Processa();
        racaDevolvida = cad.seRaca->text();
        try {
            cad.Confirma();
        } catch (const std::exception& e) {
            ADD_FAILURE() << MensagemDaExcecao(e).toStdString();
        }
    });
}

// A new farm has no breed: the first gilt's breed is registered from the "+" beside it, in the
// sow form the herd screen opened, and the gilt is saved with it.
TEST_F(FormulariosNovato, PrimeiraMarraGravadaPeloManejoSemDesvio) {
    int matrizes = -1, racaDaMatriz = -1;
    QString racaDevolvida;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        EXPECT_TRUE(IncluiMarraPeloManejo(QStringLiteral("M001"), QStringLiteral("LANDRACE"), racaDevolvida));
        TvdQuery q(vdAplicacao.GetADOConnection());
        q.SQL() << QStringLiteral("SELECT COUNT(*), MAX(m.cdRaca) FROM emrMatriz m JOIN emrRaca r ON r.cdRaca = m.cdRaca "
                                  "WHERE r.nmRaca = 'LANDRACE'");
        q.Open();
        matrizes = q.Fields(0).AsInteger();
        racaDaMatriz = q.Fields(1).AsInteger();
    });
    EXPECT_TRUE(racaDevolvida.endsWith(QStringLiteral("LANDRACE"))) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(matrizes, 1) << mensagens.join(" | ").toStdString();
    EXPECT_GT(racaDaMatriz, 0);
}

// The windows that list animals through work tables do their work on the database the first
// start made: the gilt just included is offered for vaccination and vaccinated, and the
// farrowing unit's group move lists its (still absent) lactating sows.
TEST_F(FormulariosNovato, TabelasDeTrabalhoServemNoBancoDaPrimeiraExecucao) {
    int vacinadas = -1;
    QString lista, totalGrupo;
    int linhasVacina = -1, linhasGrupo = -1;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        QString raca;
        ASSERT_TRUE(IncluiMarraPeloManejo(QStringLiteral("M001"), QStringLiteral("LANDRACE"), raca));
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        c.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo, flReproducao, flMaternidade, "
                                 "flPreCreche, flCreche, flRecria, flTerminacao, flSituacao, flMaternidadeTipoVacina) VALUES "
                                 "(901, 'PARVO', 'V', 'ml', 'S', 'S', 'N', 'N', 'N', 'N', 'A', 'P')"));
        auto hub = ManejoTeste::Abre(0, 10);
        ASSERT_EQ(hub->FormCadastroAtual(), QStringLiteral("fmrLancVacinaAnimal"));
        EXPECT_TRUE(ManejoTeste::AoAbrir<TfmrLancVacinaAnimal>(hub->spIncluir, [&](TfmrLancVacinaAnimal& f) {
            linhasVacina = f.qyAnimais.RecordCount();
            f.seVacina->PesquisaCodigo(QStringLiteral("901"));
            f.qtVacina->SetValor(2);
            f.seAnimal->ExecutaLookup(QStringLiteral("M001"));
            f.Confirma();
        }));
        hub.reset();
        TvdQuery q(vdAplicacao.GetADOConnection());
        q.SQL() << QStringLiteral("SELECT COUNT(*), MAX(ListaAnimais) FROM emrLancamentoVacina");
        q.Open();
        vacinadas = q.Fields(0).AsInteger();
        lista = q.Fields(1).AsString().trimmed();

        hub = ManejoTeste::Abre(2, 38);
        EXPECT_TRUE(ManejoTeste::AoAbrir<TfmrMovMatrizGrupoIAE>(hub->spLocalizacaoMatrizes, [&](TfmrMovMatrizGrupoIAE& f) {
            linhasGrupo = f.qyAux.Active() ? f.qyAux.RecordCount() : -1;
            totalGrupo = f.lbTotalDisponivel->text();
        }));
    });
    EXPECT_EQ(linhasVacina, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(vacinadas, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(lista, QStringLiteral("M001"));
    EXPECT_EQ(linhasGrupo, 0) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(totalGrupo, QStringLiteral("Total: 0"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

}  // namespace

namespace {
// The herd screen's small buttons say what they do, and the screen opens beside the main
// window's menu bar, inside the screen and no wider than the main window.
TEST_F(FormulariosNovato, ManejoComDicasNosBotoesEAbaixoDoMenu) {
    const QRect tela(0, 0, 1366, 768);
    DefineAreaTelaTeste(tela);
    QStringList semDica;
    QRect janela, area, principal, janelaEstreita;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        menu.setGeometry(tela.adjusted(0, 30, 0, 0));
        Processa();
        for (int fase : {0, 1, 2, 4}) {
            auto hub = ManejoTeste::Abre(fase, 1);
            area = AreaJanelas(hub.get());
            janela = hub->frameGeometry();
            for (QAbstractButton* b : hub->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(hub.get()) || b->width() < 4) continue;
                const QString texto = QString(b->text()).remove(QLatin1Char('&')).trimmed();
                if (texto.size() <= 3 && b->toolTip().trimmed().isEmpty())
                    semDica << QStringLiteral("fase %1: %2 '%3'").arg(fase).arg(b->objectName(), texto);
            }
        }
        // the main window at its own opening size, narrower than the herd screen's design
        menu.setGeometry(0, 30, 1024, 700);
        Processa();
        principal = menu.frameGeometry();
        janelaEstreita = ManejoTeste::Abre(0, 1)->frameGeometry();
    });
    DefineAreaTelaTeste({});
    EXPECT_TRUE(semDica.isEmpty()) << semDica.join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(area.top(), tela.top() + 30);
    EXPECT_TRUE(area.contains(janela)) << janela.x() << "," << janela.y() << " " << janela.width() << "x" << janela.height();
    EXPECT_GE(janelaEstreita.left(), principal.left());
    EXPECT_LE(janelaEstreita.right(), principal.right()) << janelaEstreita.width() << " > " << principal.width();
}
}  // namespace

namespace {
// The login that follows the first run proposes the administrator and the farm just created,
// the user's farms listed before the all-farms row.
TEST_F(FormulariosNovato, LoginDaPrimeiraExecucaoPropoeAGranjaCriada) {
    QString proposta, primeira, usuario;
    int criada = 0;
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  criada = ProgramaTeste::RespondePrimeiraExecucao(menu, QStringLiteral("Granja Primeira"), [&](TfmrLogin& login) {
                      proposta = login.cdEmpresa();
                      usuario = login.ebUsuario->text();
                      for (int i = 0; i < login.seGranja->count() && primeira.isEmpty(); ++i)
                          primeira = login.seGranja->itemData(i).toString();
                  });
              }),
              0);
    ASSERT_GT(criada, 0) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(proposta, QString::number(criada));
    EXPECT_EQ(primeira, QString::number(criada));
    EXPECT_EQ(usuario, QStringLiteral("ADMINISTRADOR"));  // whose password the first run just set
}
}  // namespace

namespace {
// In the started program a field that takes no typing looks it: the farrowing form's disabled
// and read-only fields paint the read-only grey, the fields that take typing white.
TEST_F(FormulariosNovato, CamposSemDigitacaoPintadosDeCinzaNoProgramaIniciado) {
    QStringList erradas;
    int cinzas = 0, brancos = 0;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        QStringList falhas;
        QPointer<QWidget> f = AbreFormulario(QStringLiteral("TfmrCadPartoIAE"), falhas);
        ASSERT_TRUE(f) << falhas.join(" | ").toStdString();
        for (TvdEdit* e : f->findChildren<TvdEdit*>()) {
            if (!e->isVisibleTo(f) || e->hasFocus() || e->height() < 12) continue;
            const bool semDigitacao = !e->isEnabled() || e->isReadOnly();
            const QImage img = e->grab().toImage();
            const QColor cor = img.pixelColor(img.width() / 2, img.height() - 4);
            const QColor esperada = CorTColor(semDigitacao ? 0x00EBE8E6 : 0x00FFFFFF);
            (semDigitacao ? cinzas : brancos)++;
            if (cor != esperada) erradas << e->objectName() + QStringLiteral(": ") + cor.name() + QStringLiteral(" em vez de ") + esperada.name();
        }
        Fecha(f);
    });
    EXPECT_TRUE(erradas.isEmpty()) << erradas.join("\n").toStdString();
    EXPECT_GT(cinzas, 0);
    EXPECT_GT(brancos, 0);
}
}  // namespace
