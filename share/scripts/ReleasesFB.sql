-- Release script of the Firebird database. Sections stand newest first: a release adds its own at the top,
-- a line "[dd/mm/yyyy]", its statements, and the end mark "@" on a line of its own. Each pending section runs
-- in one transaction and its date is recorded in emrRelease.DataScript. A section that creates tables commits
-- before rows go into them, so definitions and rows live in separate sections.

[10/12/2026]
-- A dead, culled or sold animal keeps its ear tag with a mark and its number: 10 characters, the mark and up to 99999.
ALTER TABLE emrMatriz ALTER COLUMN Id1 TYPE VARCHAR(16);
ALTER TABLE emrReprodutor ALTER COLUMN Id1 TYPE VARCHAR(16);
EXECUTE SCRIPT "Esquema/LimitesValidacao.sql";
@

[05/12/2026]
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE m INTEGER;
BEGIN
  SELECT COALESCE(MAX(cdEstoqueMatrizSituacaoIdeal), 0) FROM emrEstoqueMatrizSituacaoIdeal INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EMRESTOQUEMATRIZSITIDEAL START WITH ' || :m;
  SELECT COALESCE(MAX(cdMovFinanceiraConfigParcelas), 0) FROM evdMovFinanceiraConfigParcelas INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_EVDMOVFINCONFIGPARCELAS START WITH ' || :m;
  SELECT COALESCE(MAX(cdFiltroFinanceiro), 0) FROM ecusUlmbrookFiltroFinanceiro INTO :m;
  EXECUTE STATEMENT 'CREATE SEQUENCE SEQ_ECUSULMBROOKFILTROFIN START WITH ' || :m;
END^
SET TERM ; ^
@

[04/12/2026]
SET TERM ^ ;
EXECUTE SCRIPT "Procedimentos/sp_formatfloat.sql"^
EXECUTE SCRIPT "Procedimentos/sp_formatdate.sql"^
SET TERM ; ^
@

[03/12/2026]
EXECUTE SCRIPT "Esquema/LinhasIniciais.sql";
@

[02/12/2026]
EXECUTE SCRIPT "Esquema/Procedimentos.sql";
EXECUTE SCRIPT "Esquema/Gatilhos.sql";
@

[01/12/2026]
EXECUTE SCRIPT "Esquema/Geradores.sql";
EXECUTE SCRIPT "Esquema/Tabelas.sql";
EXECUTE SCRIPT "Esquema/Indices.sql";
EXECUTE SCRIPT "Esquema/ChavesEstrangeiras.sql";
@
