/*
 * Maps upper-cased class names to the functions that create their windows, so a window can be
 * opened by name without including its class. Form classes add themselves during static
 * initialisation. A form name first passes through the replacement pairs loaded into vdAplicacao,
 * then gains a "T" and is looked up here.
 */
#include "core/app/RegistroFormularios.h"

#include "core/app/ListasMapeamento.h"

#include "core/util/Pastas.h"
#include "core/app/vdAplicacao.h"

#include <QFile>
#include <QMap>

// A function-local static is built on first use, so registrations from other translation units
// find the map ready whatever the initialisation order.
static QMap<QString, TFabricaFormulario>& registro() {
    static QMap<QString, TFabricaFormulario> r;  // upper-cased class name
    return r;
}

void TRegistroFormularios::RegisterClass(const QString& nomeClasse, TFabricaFormulario fabrica) {
    // A second registration under the same name replaces the first.
    registro().insert(nomeClasse.toUpper(), std::move(fabrica));
}

void TRegistroFormularios::RemoveClass(const QString& nomeClasse) { registro().remove(nomeClasse.toUpper()); }

bool TRegistroFormularios::Registrada(const QString& nomeClasse) { return registro().contains(nomeClasse.toUpper()); }

TFabricaFormulario TRegistroFormularios::Fabrica(const QString& nomeClasse) { return registro().value(nomeClasse.toUpper()); }

QWidget* TRegistroFormularios::Cria(const QString& nomeClasse, QWidget* dono) {
    auto it = registro().find(nomeClasse.toUpper());
    return it == registro().end() ? nullptr : (*it)(dono);
}

QStringList TRegistroFormularios::Classes() { return registro().keys(); }

namespace {
bool listasCriadas = false;
}

bool ListasMapeamentoCriadas() { return listasCriadas; }
void DefineListasMapeamentoCriadas(bool criadas) { listasCriadas = criadas; }

void CarregaFormulariosPersonalizados() {
    // Both lists are emptied and the flag is set before the file is opened, so without form.custom
    // every name maps to itself.
    vdAplicacao.ListaMapeamentoOriginal.clear();
    vdAplicacao.ListaMapeamentoNovo.clear();
    DefineListasMapeamentoCriadas(true);
    QFile f(Pastas::ArquivoDados(QStringLiteral("form.custom")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    for (const QString& bruta : QString::fromUtf8(f.readAll()).split('\n')) {
        QString linha = bruta;
        if (linha.endsWith('\r')) linha.chop(1);
        if (linha.isEmpty()) continue;
        const int sep = linha.indexOf(';');
        // Each line adds one entry to both lists to keep their indexes paired: "fmrA;fmrB" gives
        // fmrA and fmrB, while "fmrA" alone gives an empty replacement. Spaces are kept and count
        // in the comparison.
        vdAplicacao.ListaMapeamentoOriginal << (sep < 0 ? linha : linha.left(sep));
        vdAplicacao.ListaMapeamentoNovo << (sep < 0 ? QString() : linha.mid(sep + 1));
    }
}

// One replacement only, not a chain: with the pairs a;b and b;c, a gives b.
QString RetornaNomeFormMapeado(const QString& nome) {
    const QStringList& orig = vdAplicacao.ListaMapeamentoOriginal;
    for (int i = 0; i < orig.size(); ++i)
        if (orig[i].compare(nome, Qt::CaseInsensitive) == 0) return vdAplicacao.ListaMapeamentoNovo.value(i);
    return nome;
}

bool FormularioDisponivel(const QString& nome) {
    return TRegistroFormularios::Registrada(QStringLiteral("T") + RetornaNomeFormMapeado(nome));
}

QString MensagemFuncaoIndisponivel() {
    return QStringLiteral("Esta função ainda não está disponível nesta versão do Mirel.\r\r"
                          "Em caso de dúvida, entre em contato com a equipe de atendimento da Vandorel.");
}

QString MensagemClasseNaoRegistrada(const QString& nome) {
    return QStringLiteral("Classe de Fomulário (T") + nome + QStringLiteral(") não registrada!");
}
