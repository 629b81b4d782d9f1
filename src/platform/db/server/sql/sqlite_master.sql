CREATE OR REPLACE VIEW %SPACE%.sqlite_master AS
    SELECT CASE c.relkind WHEN 'v' THEN 'view' WHEN 'i' THEN 'index' ELSE 'table' END::text AS type,
           c.relname::text AS name, COALESCE(t.relname, c.relname)::text AS tbl_name, 0::bigint AS rootpage,
           NULL::text AS sql
    FROM pg_class c LEFT JOIN pg_index x ON x.indexrelid = c.oid LEFT JOIN pg_class t ON t.oid = x.indrelid
    WHERE c.relnamespace = '%NAMESPACE%'::regnamespace AND c.relkind IN ('r', 'v', 'i', 'p')
      AND c.relname <> 'sqlite_master';
